#pragma once
// The main navigation bar under the strip of screens: one button per screen, a highlight
// arrow that glides to the current screen's button, and badges on the hatching and tank
// buttons.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneContext.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "game/ui/PanelID.h"

namespace engine {
class GameObject;
class RectTransform;
} // namespace engine

namespace game {

class UIMainNavButton;

class UIMainNav : public engine::Component, public engine::SceneSingleton<UIMainNav> {
public:
    // The first bar created; null when there is none.
    static UIMainNav* Instance() { return instance(); }

    // ---- designer fields ----
    std::vector<engine::Ref<UIMainNavButton>> mainNavButtons; // left to right
    engine::Ref<engine::RectTransform> arrowRectTrans;
    float arrowSlideSpeed = 10;
    engine::Ref<engine::GameObject> notificationMarker_Hatch;
    engine::Ref<engine::GameObject> notificationMarker_Tank;

    // ---- working state ----
    int currentHighlightIndex = 0;
    engine::Vec3 arrowPos; // y and z stay as at creation

    UIMainNav();

    // Highlights the button(s) targeting that screen; the home (MainMenu) button stays
    // tappable. The arrow shows only when some button matched.
    void SetButtonHighlighted(PanelID _id);
    void SetButtonHighlighted(UIMainNavButton* _navButton);
    void SetAllButtonsInteractable(bool _interactable);
    void RefreshCurrentPanel();
    // The text names a PanelID: HatchScreen clears the hatching badge, FishTank the tank
    // badge. A text that is no PanelID name logs an error and changes nothing.
    void ClearNotification(std::string_view _panelID);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

} // namespace game

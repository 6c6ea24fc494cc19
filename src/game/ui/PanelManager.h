#pragma once
// Owns every Panel of the scene, indexed by PanelID, and the navigation history (a stack of
// ids; the top is the newest screen). Everything else changes screens through here.
//
// Creation step: becomes Instance (a second manager logs "Singleton Instance trying to be
// set multiple times" and stays idle), builds the table from the panels among its
// descendants (inactive ones too) and runs Panel::Init on each. Start: shows initialPanels.
#include <array>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneContext.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "game/ui/Panel.h"
#include "game/player/IPlayerScreens.h"
#include "game/ui/PanelID.h"

namespace game {

// Besides its own entry it claims IRoundEndScreens for the player fish.
class PanelManager : public engine::Component,
                     public engine::SceneSingleton<PanelManager>,
                     public IRoundEndScreens {
public:
    // The manager of the scene; null before its creation step and after it is gone.
    using engine::SceneSingleton<PanelManager>::instance;
    static PanelManager* Instance() { return instance(); }
    // The PanelID's member name ("MainMenu", ...), "?" outside the enumeration.
    static std::string_view PanelName(PanelID id);
    // Parses a member name (exact case); false when it is none.
    static bool ParsePanelID(std::string_view name, PanelID& out);

    // ---- designer fields ----
    std::vector<PanelID> initialPanels; // shown with their on transition at start
    PanelID FallbackReturnToPanel = PanelID::MainMenu;
    bool OnScreenNavigationDebugging = false;

    // ---- run-time state ----
    // Slot i holds the panel whose id is i (or nothing).
    std::array<engine::Ref<Panel>, kPanelIDCount> panels{};
    // Bottom first; back() is the top.
    std::vector<PanelID> navHistory;
    // Debug overlay: the history text and where it is drawn (screen pixels).
    std::string debugText;
    engine::Rect debugRect{0, 200, 200, 400};

    PanelManager();

    void Initialize();
    // The panel in a slot, or null.
    Panel* GetPanel(PanelID panelId) const;

    void Transition(PanelID panelId, std::string_view transitionName);
    void Transition(PanelID panelId);
    void EnableScreen(PanelID panelId);
    void EnableScreen(int _p);
    void DisableScreen(PanelID panelId);
    void SwitchToScreen(PanelID fromScreen, PanelID toScreen);
    // Deactivates the object at once: no animation, no OnPanelDisabled, no history change.
    void TurnOffScreenImmediately(PanelID panelId);
    bool IsScreenEnabled(PanelID panelId) const;
    void EnableOnlyScreen(PanelID panelToLeaveOn);
    // The end of a round: the game screen goes, the end-of-round screen comes.
    void ShowEndOfRoundScreens() override;
    // Hides every registered panel (also hidden ones, so every off rule runs), then shows
    // the listed ones in order.
    void EnableOnlyScreens(std::span<const PanelID> ids);
    void EnableOnlyScreens(std::initializer_list<PanelID> ids) {
        EnableOnlyScreens(std::span<const PanelID>(ids.begin(), ids.size()));
    }
    void DisableAllScreens(bool turnOffImmediately);
    void SetPanelDisableCallback(PanelID panelId, std::function<void()> callback);
    // Runs the callback once at the end of the current frame, never inside the caller.
    void CallOnNextFrame(std::function<void()> callback);

    void AddScreenToNavHistory(PanelID panelID);
    // Hides the current screen and shows the previous one; returns it. Needs at least two
    // entries (with fewer it logs an error, changes nothing and returns the top, or
    // FallbackReturnToPanel when the history is empty).
    PanelID NavigateBack();
    // The top of the history (FallbackReturnToPanel when it is empty).
    PanelID PeekLastScreen() const;
    void ReturnToScreen(PanelID panelID);

    // The overlay text for the current history ("A\n -> B\n ...").
    const std::string& BuildDebugText();

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    bool m_isInstance = false;
};

} // namespace game

#pragma once
// One tutorial screen: an overlay on the tutorial panel with a message, optionally a highlight
// and an arrow on one control and a popup. Its object's name is its key. Showing it is
// activating its object (the manager does that); see FTUEManager for the flow.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/tutorial/FTUETypes.h"
#include "game/ui/PopupMessageBase.h"

namespace engine {
class GameObject;
}

namespace game {

class FTUEManager;

class UI_FTUEScreen : public engine::Component {
public:
    std::string screenKey;
    int index = 0;
    bool bookmarkStart = false;
    bool bookmarkEnd = false;
    BookmarkTriggerType bookmarkTriggerType = BookmarkTriggerType::None;
    bool isLastFTUEScreen = false;
    engine::Ref<UI_FTUEScreen> screenToShowOnComplete;
    bool autoProgress = false;
    float secondsBeforeAutoProgressing = 0;
    float autoProgressTracker = 0;
    FTUEButtons btnToFocusOn = FTUEButtons::None;
    ArrowTypes arrowDirection = ArrowTypes::None;
    float arrowOffset = 1;
    PopupIDs popupID = PopupIDs::None;
    std::string popupTitle, popupMessage, popupImage;
    engine::Event<> OnScreenEnable;
    bool delayedEnableCall = true;
    engine::Event<> OnConfirm;
    // A tap on the highlighted control completes the screen. Off for screens the game
    // completes itself a moment after the tap (the chest's collection, the podium).
    bool completeOnTap = true;
    // Completes itself when its control cannot be used on show (its panel is not up, nothing
    // to collect): a chapter replayed after a restart must never wait for a control that is
    // not there.
    bool skipWhenUnusable = false;

    // Its own message and buttons: kept above the overlays spawned on show, so the highlight's
    // blockers never cover them.
    std::vector<engine::Ref<engine::GameObject>> keepOnTop;

    // Stays shown when its chapter is replayed: the screens whose showing pays a reward (the
    // chest's tutorial coins) must not pay it again.
    bool keepOnReplay = false;

    // Set while its popup is open and unanswered.
    bool popupOpen = false;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // A control on a screen of the strip that is not in view (a chapter replayed at start-up
    // on the main menu) is slid into view before the screen gives up on it.
    void BringTargetIntoView(FTUEManager& manager);
    engine::Coroutine RaiseEnableNextFrame();
    engine::Coroutine CheckUsableNextFrame();
    void Shown();
};

} // namespace game

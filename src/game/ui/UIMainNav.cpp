/*
 * Runs the navigation bar's highlight, sliding arrow and notification badges. Both
 * SetButtonHighlighted overloads go through Highlight, which stores the chosen button's index in
 * currentHighlightIndex; Update reads that index every frame and slides the arrow towards the
 * button. Start decides the badges once from the game state, and ClearNotification can only switch
 * them off. RefreshCurrentPanel and ClearNotification can also be invoked by name.
 */
#include "game/ui/UIMainNav.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/ICharacterScreens.h"
#include "game/ui/IFishTankScreens.h"
#include "game/ui/PanelManager.h"
#include "game/ui/ScreenScroller.h"
#include "game/ui/UIMainNavButton.h"
#include "game/util/Utils.h"

namespace game {
namespace {

void SetInteractable(UIMainNavButton& b, bool on) {
    if (b.button.alive()) b.button->interactable = on;
}

// Selects the buttons isTarget picks and leaves the others tappable; with keepHomeTappable a
// picked home button stays tappable too. The arrow shows only when some button was picked.
template <class IsTarget> void Highlight(UIMainNav& nav, bool keepHomeTappable, IsTarget isTarget) {
    // If several buttons are picked, all are shown selected but the arrow follows the last one. If
    // none is, the old index stays and the arrow is hidden.
    bool matched = false;
    for (size_t i = 0; i < nav.mainNavButtons.size(); ++i) {
        UIMainNavButton* b = nav.mainNavButtons[i].get();
        if (!b) continue;
        const bool target = isTarget(*b);
        if (target) {
            nav.currentHighlightIndex = static_cast<int>(i);
            matched = true;
        }
        // A picked button is made untappable so that it cannot be tapped again for the screen
        // already shown; the home button is the exception when keepHomeTappable is set.
        SetInteractable(*b, !target || (keepHomeTappable && b->targetPanelID == PanelID::MainMenu));
        b->SetSelected(target);
    }
    if (nav.arrowRectTrans.alive()) nav.arrowRectTrans->gameObject().SetActive(matched);
}

} // namespace

UIMainNav::UIMainNav() {
    RegisterInvokable("RefreshCurrentPanel", [this] { RefreshCurrentPanel(); });
    RegisterInvokable("ClearNotification",
                      [this](std::string_view name) { ClearNotification(name); });
}

void UIMainNav::Awake() {
    ClaimInstance();
    // Remembers the arrow's world position, whose y and z Update writes back each frame so that
    // only x moves.
    if (arrowRectTrans.alive()) arrowPos = arrowRectTrans->transform().position();
}

void UIMainNav::OnDestroy() {
    ReleaseInstance();
}

void UIMainNav::Start() {
    ICharacterScreens* characterScreens = ICharacterScreens::instance();
    IFishTankScreens* tank = IFishTankScreens::instance();
    // A missing screens object counts as nothing to report, so its badge starts hidden.
    const bool eggReady = characterScreens && characterScreens->IsEggReadyToHatch();
    const bool chestFull = tank && tank->IsChestFull();
    if (notificationMarker_Hatch.alive()) notificationMarker_Hatch->SetActive(eggReady);
    if (notificationMarker_Tank.alive()) notificationMarker_Tank->SetActive(chestFull);
}

void UIMainNav::SetButtonHighlighted(PanelID _id) {
    // The highlighted home button stays tappable: tapping it again starts a round.
    Highlight(*this, true, [_id](const UIMainNavButton& b) { return b.targetPanelID == _id; });
}

// Here even a picked home button becomes untappable. A null pointer matches no button, which
// leaves them all tappable and hides the arrow.
void UIMainNav::SetButtonHighlighted(UIMainNavButton* _navButton) {
    Highlight(*this, false, [_navButton](const UIMainNavButton& b) { return &b == _navButton; });
}

// Overrides what Highlight set, the selected button included, until the next highlight call.
void UIMainNav::SetAllButtonsInteractable(bool _interactable) {
    for (const auto& b : mainNavButtons)
        if (b.alive()) SetInteractable(*b, _interactable);
}

void UIMainNav::RefreshCurrentPanel() {
    if (ScreenScroller* scroller = ScreenScroller::Instance()) scroller->RefreshCurrentPanel();
}

void UIMainNav::ClearNotification(std::string_view _panelID) {
    PanelID id;
    // id has no value until parsing succeeds, so the failure path must return before it is read.
    if (!PanelManager::ParsePanelID(_panelID, id)) {
        engine::Log::Error("Requested value '" + std::string(_panelID) +
                           "' was not found in PanelID");
        return;
    }
    if (id == PanelID::HatchScreen && notificationMarker_Hatch.alive())
        notificationMarker_Hatch->SetActive(false);
    else if (id == PanelID::FishTank && notificationMarker_Tank.alive())
        notificationMarker_Tank->SetActive(false);
}

void UIMainNav::Update() {
    if (!arrowRectTrans.alive() || currentHighlightIndex < 0 ||
        currentHighlightIndex >= static_cast<int>(mainNavButtons.size()))
        return;
    UIMainNavButton* b = mainNavButtons[static_cast<size_t>(currentHighlightIndex)].get();
    if (!b) return;
    engine::Transform& arrow = arrowRectTrans->transform();
    // Each step starts from the arrow's current x, not from where the slide began, so a new target
    // can take over midway without a jump. At 60 frames per second and speed 10, the step factor
    // is about 0.17.
    const float x = Utils::SmoothStep(arrow.position().x, b->transform().position().x,
                                      engine::Time::deltaTime() * arrowSlideSpeed);
    arrow.SetPosition({x, arrowPos.y, arrowPos.z});
}

} // namespace game

/*
 * Owns the table of panels, indexed by PanelID, and the history behind the back button. Awake
 * collects and initializes the child panels, and Start shows the initial ones. Requests to show or
 * hide go to the panel's own Transition, which calls back here to switch related panels and to
 * record itself in the history. NavigateBack and ReturnToScreen unwind that history and then
 * enable the target the same way. Lookups by id go through GetPanel, and callers handle its null.
 */
#include "game/ui/PanelManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/GUI.h"

namespace game {
namespace {

// Must stay in the order of the PanelID values, since names are looked up by position in both
// directions.
constexpr std::string_view kPanelNames[kPanelIDCount] = {
    "MainMenu", "Game",       "Pause",  "CharacterSelect", "Settings", "Credits",
    "FishTank", "EOR",        "Shop",   "HatchScreen",     "Egg",      "Currency",
    "Feeding",  "UnlockFish", "RateMe", "Popups",          "FTUE",     "MainNav",
};

bool InRange(PanelID id) {
    const int i = static_cast<int>(id);
    return i >= 0 && i < kPanelIDCount;
}

// Takes the callback by value so that the coroutine owns it across the wait, after the caller's
// copy is gone.
engine::Coroutine RunAtEndOfFrame(std::function<void()> callback) {
    co_await engine::WaitForEndOfFrame();
    callback();
}

} // namespace

std::string_view PanelManager::PanelName(PanelID id) {
    return InRange(id) ? kPanelNames[static_cast<int>(id)] : std::string_view("?");
}

// Exact, case-sensitive match; out is left untouched when nothing matches.
bool PanelManager::ParsePanelID(std::string_view name, PanelID& out) {
    for (int i = 0; i < kPanelIDCount; ++i)
        if (kPanelNames[i] == name) {
            out = static_cast<PanelID>(i);
            return true;
        }
    return false;
}

PanelManager::PanelManager() {
    RegisterInvokable("NavigateBack", [this] { NavigateBack(); });
}

void PanelManager::Awake() {
    // A second manager stops here with m_isInstance false, which also keeps its Start and
    // LateUpdate idle.
    if (!ClaimInstance()) return; // logs the second-instance error
    engine::ClaimSceneInstance<IRoundEndScreens>(this, *this);
    m_isInstance = true;
    Initialize();
}

void PanelManager::Initialize() {
    std::vector<Panel*> found;
    gameObject().GetComponentsInChildren<Panel>(found, true);
    panels = {};
    for (Panel* p : found) {
        // An id outside 0 to 17 would index past the table, so that panel is logged and left out.
        if (!InRange(p->id)) {
            engine::Log::Error("Panel '" + p->gameObject().name + "' has an unknown id");
            continue;
        }
        engine::Ref<Panel>& slot = panels[static_cast<size_t>(p->id)];
        if (slot.alive())
            engine::Log::Error("Unable to initialize panels. Multiple panels share same ID: " +
                               slot->gameObject().name + ", " + p->gameObject().name);
        slot = p; // the later panel wins
    }
    // Runs once the table is final, so a panel displaced by a duplicate id is not initialized.
    for (auto& slot : panels)
        if (slot.alive()) slot->Init();
}

void PanelManager::Start() {
    if (!m_isInstance) return;
    // Goes in table order, not list order: {MainNav, MainMenu} shows MainMenu (0) before MainNav
    // (17), and the history fills in that order.
    for (auto& slot : panels) {
        if (!slot.alive()) continue;
        Panel& p = *slot;
        if (std::find(initialPanels.begin(), initialPanels.end(), p.id) == initialPanels.end())
            continue;
        p.gameObject().SetActive(true);
        p.PerformDefaultOnTransition();
    }
}

// Only the manager that holds the instance gives it up, so destroying a rejected second one leaves
// the first registered.
void PanelManager::OnDestroy() {
    if (!IsInstance()) return;
    ReleaseInstance();
    if (engine::SceneContext* c = engine::CurrentContext()) c->Release<IRoundEndScreens>(this);
}

// Null for an id out of range as well as for an empty slot.
Panel* PanelManager::GetPanel(PanelID panelId) const {
    if (!InRange(panelId)) return nullptr;
    return panels[static_cast<size_t>(panelId)].get();
}

void PanelManager::Transition(PanelID panelId, std::string_view transitionName) {
    Panel* p = GetPanel(panelId);
    if (!p) {
        engine::Log::Warning("Unable to transition Panel " + std::string(PanelName(panelId)));
        return;
    }
    p->Transition(transitionName);
}

void PanelManager::Transition(PanelID panelId) {
    Panel* p = GetPanel(panelId);
    if (!p) {
        engine::Log::Warning("Unable to transition Panel " + std::string(PanelName(panelId)));
        return;
    }
    p->PerformDefaultOnTransition();
}

void PanelManager::EnableScreen(PanelID panelId) {
    Transition(panelId);
}

// The cast is unchecked; an unknown number finds no panel and ends in a warning that names it "?".
void PanelManager::EnableScreen(int _p) {
    EnableScreen(static_cast<PanelID>(_p));
}

void PanelManager::DisableScreen(PanelID panelId) {
    Panel* p = GetPanel(panelId);
    if (!p) {
        engine::Log::Error("Panel '" + std::string(PanelName(panelId)) +
                           "' not found in the hierarchy");
        return;
    }
    p->PerformDefaultOffTransition();
}

// The two animations can overlap: the old panel stays active until its off state calls
// DisablePanel.
void PanelManager::SwitchToScreen(PanelID fromScreen, PanelID toScreen) {
    DisableScreen(fromScreen);
    EnableScreen(toScreen);
}

// Skips the off transition, so the panel's rules about others and OnPanelDisabled don't run;
// OnDisable still does.
void PanelManager::TurnOffScreenImmediately(PanelID panelId) {
    if (Panel* p = GetPanel(panelId)) p->gameObject().SetActive(false);
}

bool PanelManager::IsScreenEnabled(PanelID panelId) const {
    Panel* p = GetPanel(panelId);
    return p && p->gameObject().activeSelf();
}

void PanelManager::ShowEndOfRoundScreens() {
    DisableScreen(PanelID::Game);
    EnableScreen(PanelID::EOR);
}

void PanelManager::EnableOnlyScreen(PanelID panelToLeaveOn) {
    EnableOnlyScreens({panelToLeaveOn});
}

// Hides first and shows afterwards, so a listed panel that is already up gets its off and then its
// on transition, and rules run by the hiding can't take down a panel shown later. Empty slots are
// skipped because DisableScreen logs an error for them.
void PanelManager::EnableOnlyScreens(std::span<const PanelID> ids) {
    for (int i = 0; i < kPanelIDCount; ++i)
        if (panels[static_cast<size_t>(i)].alive()) DisableScreen(static_cast<PanelID>(i));
    for (PanelID id : ids)
        EnableScreen(id);
}

void PanelManager::DisableAllScreens(bool turnOffImmediately) {
    for (int i = 0; i < kPanelIDCount; ++i) {
        Panel* p = panels[static_cast<size_t>(i)].get();
        // Active state is read at each step, since hiding an earlier panel may have changed a
        // later one.
        if (!p || !p->gameObject().activeSelf()) continue;
        if (turnOffImmediately)
            p->gameObject().SetActive(false);
        else
            DisableScreen(static_cast<PanelID>(i));
    }
}

// Replaces any earlier callback; an empty function clears it.
void PanelManager::SetPanelDisableCallback(PanelID panelId, std::function<void()> callback) {
    if (Panel* p = GetPanel(panelId)) p->disableCallback = std::move(callback);
}

void PanelManager::CallOnNextFrame(std::function<void()> callback) {
    // Calling an empty std::function throws, so it is dropped before a coroutine starts.
    if (!callback) return;
    StartCoroutine(RunAtEndOfFrame(std::move(callback)));
}

void PanelManager::AddScreenToNavHistory(PanelID panelID) {
    // Only a repeat of the top entry is dropped: MainMenu, Settings, MainMenu keeps all three.
    if (!navHistory.empty() && navHistory.back() == panelID) return;
    navHistory.push_back(panelID);
}

PanelID PanelManager::NavigateBack() {
    if (navHistory.size() < 2) {
        // Only screens reached through the history offer "back"; with nothing to go back
        // to, stay where we are rather than pop an empty history.
        engine::Log::Error("NavigateBack with " + std::to_string(navHistory.size()) +
                           " screen(s) in the history");
        return PeekLastScreen();
    }
    const PanelID current = navHistory.back();
    navHistory.pop_back();
    const PanelID previous = navHistory.back();
    // The previous screen is popped too, because its on transition records it again. From
    // [MainMenu, Settings], both go, Settings is hidden, and MainMenu puts itself back, leaving
    // [MainMenu].
    navHistory.pop_back();
    DisableScreen(current);
    EnableScreen(previous);
    return previous;
}

PanelID PanelManager::PeekLastScreen() const {
    return navHistory.empty() ? FallbackReturnToPanel : navHistory.back();
}

// Unwinds to the latest entry of the target. From [MainMenu, CharacterSelect, Shop] to MainMenu,
// Shop and then CharacterSelect are popped and hidden if enabled; MainMenu stays on top, so
// enabling it adds no second entry. A target not in the history is replaced by
// FallbackReturnToPanel, and if that is absent too, the whole history is emptied.
void PanelManager::ReturnToScreen(PanelID panelID) {
    PanelID target = panelID;
    if (std::find(navHistory.begin(), navHistory.end(), target) == navHistory.end())
        target = FallbackReturnToPanel;
    while (!navHistory.empty() && navHistory.back() != target) {
        const PanelID top = navHistory.back();
        navHistory.pop_back();
        if (IsScreenEnabled(top)) DisableScreen(top);
    }
    EnableScreen(target);
}

// Rebuilds the member string on each call, so the returned reference shows the new text after the
// next one. Each entry ends its line, and later entries start with the arrow.
const std::string& PanelManager::BuildDebugText() {
    debugText.clear();
    for (size_t i = 0; i < navHistory.size(); ++i) {
        if (i > 0) debugText += " -> ";
        debugText += PanelName(navHistory[i]);
        debugText += '\n';
    }
    return debugText;
}

void PanelManager::LateUpdate() {
    if (!OnScreenNavigationDebugging || !m_isInstance) return;
    engine::GUI::Label(debugRect, BuildDebugText());
}

} // namespace game

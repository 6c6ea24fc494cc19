/*
 * Runs the tutorial as a chain of saved, one-time screens. Init indexes the screens and target
 * controls; ShowScreenIfNecessary then puts one screen up, and CompleteFTUEScreenIfNecessary
 * stores it as shown and follows its link to the next, or closes the panel when none is left. Both
 * work on currentScreen, which the spawn methods also use as the parent of highlights and arrows.
 * Progress lives in SaveHandler, so a chapter without a bookmark can be reset and replayed from
 * its start.
 */
#include "game/tutorial/FTUEManager.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameController.h"
#include "game/economy/Inventory.h"
#include "game/economy/SaveHandler.h"
#include "game/economy/SaveKeys.h"
#include "game/tutorial/FTUEArrow.h"
#include "game/tutorial/StickToOtherTransformsPosition.h"
#include "game/tutorial/UI_FTUEHighlight.h"
#include "game/tutorial/UI_FTUEMapButton.h"
#include "game/tutorial/UI_FTUEScreen.h"
#include "game/ui/Panel.h"
#include "game/ui/PanelManager.h"
#include "game/ui/PopupMessageBase.h"
#include "game/ui/ScreenScroller.h"

namespace game {

namespace {
// Structural errors of the tutorial's scene: the operation stops with this message. The
// tutorial file is checked on load, so a built game never meets them.
void Raise(const std::string& message) {
    // This only logs and does not throw, so a caller that must stop has to return by itself.
    engine::Log::Error(message);
}

void Progress(const std::string& message) {
    // The tutorial's debug logger has type none: it prints nothing.
    (void)message;
}

PanelManager* Panels() {
    return PanelManager::Instance();
}
} // namespace

void FTUEManager::Awake() {
    // A manager that cannot claim the instance neither registers as ITutorial nor scans the scene.
    if (!ClaimInstance()) return;
    engine::ClaimSceneInstance<ITutorial>(this, *this);
    Init();
}

void FTUEManager::OnDestroy() {
    ReleaseInstance();
    if (engine::SceneContext* c = engine::CurrentContext()) c->Release<ITutorial>(this);
}

void FTUEManager::Init() {
    // The optional doubles as the mark that Init has run: Screen returns null while it is empty,
    // and a second call leaves the existing tables alone.
    if (screens) {
        Raise("Init is being called multiple times on UIFTUEManager");
        return;
    }
    screens.emplace();
    ftueButtonMap.clear();
    std::vector<engine::Ref<UI_FTUEScreen>> starts;

    // The search starts at the parent so that controls beside the tutorial panel are found too; a
    // manager without a parent searches itself.
    engine::GameObject* root = gameObject().parent() ? gameObject().parent() : &gameObject();
    std::vector<UI_FTUEScreen*> foundScreens;
    std::vector<UI_FTUEMapButton*> foundButtons;
    root->GetComponentsInChildren(foundScreens, true);
    root->GetComponentsInChildren(foundButtons, true);

    for (UI_FTUEMapButton* b : foundButtons) {
        auto it = ftueButtonMap.find(b->buttonToMap);
        // Only another living button under the same id is a duplicate. A dead reference, or the
        // same button registered earlier, is simply overwritten.
        if (it != ftueButtonMap.end() && it->second.alive() && it->second.get() != b) {
            Raise("Duplicate UIFTUEMapButtons are tagged as " +
                  std::string(FTUEButtonName(b->buttonToMap)));
            return;
        }
        if (b->buttonToMap == FTUEButtons::None)
            engine::Log::Error("UIFTUEMapButton with name " + b->gameObject().name +
                               " is marked as NONE");
        ftueButtonMap[b->buttonToMap] = b;
    }

    screenKeys.clear();
    allScreens.clear();
    m_finishedKeys.clear();
    for (size_t slot = 0; slot < foundScreens.size(); ++slot) {
        UI_FTUEScreen* s = foundScreens[slot];
        s->screenKey = s->gameObject().name;
        // The index must equal the screen's position in allScreens, because ResetChapter and
        // ChapterStartOf walk that list from it. The order in which the screens are found is
        // therefore the chapter order.
        s->index = static_cast<int>(slot);
        // Keys come from object names, so two screens with one name would share a saved mark. The
        // scan stops at the first such pair, before bookmarkScreens is filled.
        if (screens->count(s->screenKey)) {
            Raise("Duplicate FTUE Screen found with name " + s->screenKey);
            return;
        }
        screens->emplace(s->screenKey, s);
        screenKeys.push_back(s->screenKey);
        m_finishedKeys.push_back(SaveKeys::FTUEFinished(s->screenKey));
        allScreens.emplace_back(s);
        if (s->bookmarkStart) starts.emplace_back(s);
    }
    bookmarkScreens = std::move(starts);
    if (screens->empty())
        Raise("Could not find any child screens under '" + gameObject().name +
              "' with UIFTUEScreen component attached");
}

void FTUEManager::SubscribeFUTEMapButton(FTUEButtons btnID, UI_FTUEMapButton* btn) {
    // The first living button keeps the id; a later one is accepted only when the entry is absent
    // or its button is gone.
    auto it = ftueButtonMap.find(btnID);
    if (it != ftueButtonMap.end() && it->second.alive()) return;
    ftueButtonMap[btnID] = btn;
}

UI_FTUEMapButton* FTUEManager::MapButton(FTUEButtons b) const {
    auto it = ftueButtonMap.find(b);
    return it == ftueButtonMap.end() ? nullptr : it->second.get();
}

UI_FTUEScreen* FTUEManager::Screen(const std::string& key) const {
    if (!screens) return nullptr;
    auto it = screens->find(key);
    return it == screens->end() ? nullptr : it->second.get();
}

bool FTUEManager::IsFTUECompleted() const {
    return SaveHandler::GetInt(kAllKey, 0) == 1;
}

bool FTUEManager::HasScreenAlreadyBeenShown(const std::string& screenKey) const {
    return SaveHandler::GetInt(SaveKeys::FTUEFinished(screenKey), 0) == 1;
}

void FTUEManager::SetScreenAsShown(const std::string& screenKey, bool save) {
    SaveHandler::SetInt(SaveKeys::FTUEFinished(screenKey), 1);
    Progress("Screen with key " + screenKey + " has been set as shown");
    if (save) SaveHandler::Flush();
}

void FTUEManager::SetScreenAsNotShown(const std::string& screenKey, bool save) {
    SaveHandler::SetInt(SaveKeys::FTUEFinished(screenKey), 0);
    if (save) SaveHandler::Flush();
}

int FTUEManager::ScreensCompleted() const {
    int n = 0;
    for (const std::string& k : m_finishedKeys)
        n += SaveHandler::GetInt(k, 0) == 1 ? 1 : 0;
    return n;
}

bool FTUEManager::IsScreenBeingShown() const {
    return currentScreen.alive();
}

// Returns true when the screen is up after the call, including when it already was. An unknown
// key, a screen shown before or a finished tutorial gives false and leaves the current screen
// untouched.
bool FTUEManager::ShowScreenIfNecessary(const std::string& screenKey) {
    UI_FTUEScreen* screen = Screen(screenKey);
    if (!screen) {
        Raise("No screen found with name " + screenKey);
        return false;
    }
    if (HasScreenAlreadyBeenShown(screenKey)) return false;
    // A finished tutorial shows nothing, even a screen whose own key is missing (added later,
    // or a store that only has the finished mark): it could never be completed.
    if (IsFTUECompleted()) return false;
    // Set before the screen is activated, so that anything spawned during activation finds it as
    // currentScreen and is parented to it.
    currentScreenKey = screenKey;
    currentScreen = screen;
    Progress("show " + screenKey);
    // Switching the others off keeps at most one of the registered screens active.
    for (const auto& s : allScreens)
        if (UI_FTUEScreen* other = s.get(); other && other != screen)
            other->gameObject().SetActive(false);
    // Asked again while it is up: it stays as it is (no second popup or overlay pair).
    screen->gameObject().SetActive(true);
    // Also when it is still on its way out after the end of the last chain.
    if (PanelManager* p = Panels()) {
        Panel* panel = p->GetPanel(PanelID::FTUE);
        if (!p->IsScreenEnabled(PanelID::FTUE) || (panel && panel->hiding))
            p->EnableScreen(PanelID::FTUE);
    }
    return true;
}

// Returns false when there is nothing to complete. Otherwise the order matters: the screen is
// saved as shown, its chapter is bookmarked, the current screen is cleared, a waiting popup is
// answered, and only then does the next screen come up.
bool FTUEManager::CompleteFTUEScreenIfNecessary() {
    if (IsFTUECompleted() || !currentScreen.alive()) return false;
    UI_FTUEScreen* screen = Screen(currentScreenKey);
    if (!screen) {
        Raise("Invalid FTUE screen '" + currentScreenKey + "' - check name in StaticStrings?");
        return false;
    }
    // Whether the screen's popup is still waiting for an answer: completed some other way
    // (its control, its timer), the popup goes with it.
    PopupMessageBase* window = PopupMessageBase::Window();
    // A confirm callback that is still set is what marks the popup as unanswered. This is read
    // before popupOpen is cleared below.
    const bool popupStillOpen = screen->popupOpen && window && window->IsShowing() &&
                                static_cast<bool>(window->ConfirmCallback);
    screen->popupOpen = false;

    screen->gameObject().SetActive(false);
    // Flushed at once, so progress survives a quit, and stored before the chain is followed, so a
    // link back to this screen counts as already shown.
    SetScreenAsShown(currentScreenKey, true);
    // The chapter this screen closes is the one bookmarked (a Standalone chapter's end must
    // not mark the next automatic chapter done before it has been played).
    if (screen->bookmarkEnd) {
        BookmarkChapterOf(*screen);
        Save();
    }
    if (screen->isLastFTUEScreen) {
        if (PanelManager* p = Panels()) p->DisableScreen(PanelID::FTUE);
        SetAllComplete();
    }
    lastScreenShown = screen;
    // Cleared before the popup is answered: if the answer calls this method again, the check at
    // the top returns false and the screen is not completed twice.
    currentScreen.reset();
    currentScreenKey.clear();

    // Answered before the next screen comes, so the answer cannot land on the next popup.
    if (popupStillOpen) window->PopupConfirmed();

    // The chain goes on at its first screen not yet shown (a replayed chapter passes over the
    // screens it keeps, see keepOnReplay); with none left it ends here.
    UI_FTUEScreen* next = screen->screenToShowOnComplete.get();
    // In a chain A, B, C where B is already shown, completing A passes over B and shows C. The
    // guard limits the walk to the number of screens, so links that form a loop cannot hang the
    // game.
    for (int guard = 0; next && HasScreenAlreadyBeenShown(next->screenKey) &&
                        guard < static_cast<int>(allScreens.size());
         ++guard) {
        // A screen passed over still closes its chapter or the whole tutorial, as it would have
        // done if played; otherwise a kept last screen would leave the chapter without its
        // bookmark.
        if (next->bookmarkEnd) {
            BookmarkChapterOf(*next);
            Save();
        }
        if (next->isLastFTUEScreen) SetAllComplete();
        next = next->screenToShowOnComplete.get();
    }
    // The completed check is needed because the screen just closed, or one passed over, may have
    // ended the tutorial.
    const bool chained = next && !IsFTUECompleted() && ShowScreenIfNecessary(next->screenKey);
    if (!chained) {
        if (PanelManager* p = Panels()) p->DisableScreen(PanelID::FTUE);
        GameController::PopState();
        // The scroll setting is given back only while the main navigation is active and not
        // hiding. In other cases the scroller is left as it is, but the taken mark is still
        // dropped so the next chain records a fresh value.
        if (m_scrollTaken) {
            m_scrollTaken = false;
            PanelManager* p = Panels();
            Panel* nav = p ? p->GetPanel(PanelID::MainNav) : nullptr;
            if (ScreenScroller* s = ScreenScroller::Instance())
                if (nav && nav->gameObject().activeSelf() && !nav->hiding)
                    s->scrollEnabled = m_scrollWas;
        }
    }
    return true;
}

// Takes the first candidate in scan order. A chapter counts as done when its bookmark key exists,
// whatever value it holds.
UI_FTUEScreen* FTUEManager::NextAutomaticChapter() const {
    for (const auto& r : bookmarkScreens) {
        UI_FTUEScreen* s = r.get();
        if (!s || s->bookmarkTriggerType != BookmarkTriggerType::AutomaticallyPlay) continue;
        if (SaveHandler::HasKey(SaveKeys::FTUEBookmark(s->screenKey))) continue;
        return s;
    }
    return nullptr;
}

void FTUEManager::ShowAppropriateChapter() {
    if (IsFTUECompleted()) return;
    if (UI_FTUEScreen* s = NextAutomaticChapter()) {
        // The reset must come first: a chapter broken off halfway has its first screen marked as
        // shown, and ShowScreenIfNecessary would refuse it.
        ResetChapter(s);
        ShowScreenIfNecessary(s->screenKey);
    }
}

void FTUEManager::ResetChapter(UI_FTUEScreen* _startingScreen) {
    if (!_startingScreen) return;
    // Runs from the starting screen up to and including the first one with bookmarkEnd, or to the
    // end of the list if there is none. With a start at 3 and an end at 5, screens 3, 4 and 5 are
    // visited.
    for (size_t i = static_cast<size_t>(_startingScreen->index); i < allScreens.size(); ++i) {
        UI_FTUEScreen* s = allScreens[i].get();
        if (!s) continue;
        // A screen with keepOnReplay that was already shown keeps its mark, so the replay passes
        // over it.
        if (!s->keepOnReplay || !HasScreenAlreadyBeenShown(s->screenKey))
            SetScreenAsNotShown(s->screenKey, true);
        if (s->bookmarkEnd) break;
    }
}

// Marks whichever automatic chapter is next, not necessarily the one on show; Save uses
// BookmarkChapterOf when a particular chapter is meant.
void FTUEManager::SaveBookmark(bool _forceFlush) {
    if (UI_FTUEScreen* s = NextAutomaticChapter()) {
        SaveHandler::SetInt(SaveKeys::FTUEBookmark(s->screenKey), 1);
        SaveHandler::Flush(_forceFlush);
    }
}

UI_FTUEScreen* FTUEManager::ChapterStartOf(const UI_FTUEScreen& screen) const {
    // Walks back to the nearest start. If screens 0 to 2 form a chapter, screen 2 passes its own
    // end mark and reaches 0, while a loose screen 3 meets the end mark at 2 and belongs to no
    // chapter.
    for (int i = screen.index; i >= 0 && i < static_cast<int>(allScreens.size()); --i) {
        UI_FTUEScreen* s = allScreens[static_cast<size_t>(i)].get();
        if (!s) continue;
        if (s->bookmarkStart) return s;
        if (s->bookmarkEnd && s != &screen) return nullptr;
    }
    return nullptr;
}

void FTUEManager::BookmarkChapterOf(const UI_FTUEScreen& screen) {
    m_saveBookmarkOf = ChapterStartOf(screen);
}

void FTUEManager::Save() {
    // BookmarkChapterOf leaves its chapter here for one call. With none set, the next automatic
    // chapter is bookmarked instead.
    if (UI_FTUEScreen* start = m_saveBookmarkOf.get()) {
        // Completing a chapter's last screen: that chapter, if the game plays it by itself.
        m_saveBookmarkOf.reset();
        // A chapter that is not played automatically gets no bookmark, and an existing one is not
        // rewritten; the inventory is saved either way.
        if (start->bookmarkTriggerType == BookmarkTriggerType::AutomaticallyPlay &&
            !SaveHandler::HasKey(SaveKeys::FTUEBookmark(start->screenKey))) {
            SaveHandler::SetInt(SaveKeys::FTUEBookmark(start->screenKey), 1);
            SaveHandler::Flush(false);
        }
        Inventory::Save();
        SaveHandler::Flush(true);
        return;
    }
    SaveBookmark(false);
    Inventory::Save();
    SaveHandler::Flush(true);
}

void FTUEManager::SetAllComplete() {
    Progress("FTUE: All complete!");
    // The marks are set without saving one by one; CompleteAllChapters flushes them together with
    // the overall mark at the end.
    for (const std::string& k : screenKeys)
        SetScreenAsShown(k, false);
    SaveHandler::SetInt(kAllKey, 1);
    CompleteAllChapters();
}

void FTUEManager::CompleteAllChapters() {
    // Every chapter start is bookmarked here, whatever its trigger type.
    for (const auto& r : bookmarkScreens)
        if (UI_FTUEScreen* s = r.get())
            if (!SaveHandler::HasKey(SaveKeys::FTUEBookmark(s->screenKey)))
                SaveHandler::SetInt(SaveKeys::FTUEBookmark(s->screenKey), 1);
    SaveHandler::Flush();
}

void FTUEManager::CompleteAllScreensTo(const std::string& name) {
    engine::Transform& tr = gameObject().transform();
    // The name is looked up before anything is written, so a misspelt one marks no screens at all.
    bool found = false;
    for (int i = 0; i < tr.childCount() && !found; ++i)
        found = tr.GetChild(i)->gameObject().name == name;
    if (!found) {
        Raise("Could not find screen '" + name + "' to complete up to");
        return;
    }
    // Goes through the manager's direct children in order and leaves the named one unshown: with
    // children A, B and C and the name C, A and B are marked.
    for (int i = 0; i < tr.childCount(); ++i) {
        const std::string& key = tr.GetChild(i)->gameObject().name;
        if (key == name) {
            SaveBookmark(true);
            return;
        }
        SetScreenAsShown(key, false);
    }
}

void FTUEManager::ResetAll() {
    SaveHandler::DeleteKey(kAllKey);
    for (const std::string& k : screenKeys)
        SaveHandler::DeleteKey(SaveKeys::FTUEFinished(k));
    SaveHandler::Flush();
}

engine::RectTransform* FTUEManager::GetHighlightLocatorForButton(FTUEButtons b) {
    UI_FTUEMapButton* m = MapButton(b);
    if (!m) {
        Raise("No button mapped to " + std::string(FTUEButtonName(b)));
        return nullptr;
    }
    return m->HighlightLocator();
}

engine::RectTransform* FTUEManager::GetArrowLocatorForButton(FTUEButtons b) {
    UI_FTUEMapButton* m = MapButton(b);
    if (!m) {
        Raise("No button mapped to " + std::string(FTUEButtonName(b)));
        return nullptr;
    }
    return m->ArrowLocator();
}

// Parented to the current screen, the overlay disappears when that screen is switched off. Returns
// null without a template or a living current screen.
engine::GameObject* FTUEManager::SpawnOverlay(const engine::TemplatePtr& tpl) {
    UI_FTUEScreen* screen = currentScreen.get();
    if (!tpl || !screen) return nullptr;
    engine::GameObject* go = gameObject().scene().Instantiate(*tpl, &screen->gameObject());
    // The local transform is reset so that the template's own placement does not shift the overlay
    // within the screen.
    go->transform().SetLocalPosition({0, 0, 0});
    go->transform().SetLocalEulerAngles({0, 0, 0});
    go->transform().SetLocalScale({1, 1, 1});
    return go;
}

engine::GameObject* FTUEManager::SpawnHighlight(FTUEButtons _btnToFocusOn) {
    // The target is resolved before anything is created, so an unmapped button leaves no stray
    // highlight behind.
    engine::RectTransform* locator = GetHighlightLocatorForButton(_btnToFocusOn);
    if (!locator) return nullptr;
    engine::GameObject* go = SpawnOverlay(highlightTemplate);
    if (!go) return nullptr;
    if (auto* h = go->GetComponent<UI_FTUEHighlight>()) h->Init(locator);
    // The control keeps a reference to the screen that points at it.
    if (UI_FTUEMapButton* m = MapButton(_btnToFocusOn)) m->pointedBy = currentScreen;
    return go;
}

engine::GameObject* FTUEManager::SpawnArrow(ArrowTypes type, FTUEButtons target,
                                            float _arrowDistance) {
    if (type == ArrowTypes::None) return nullptr;
    engine::RectTransform* locator = GetArrowLocatorForButton(target);
    if (!locator) return nullptr;
    return SpawnArrow(type, locator, _arrowDistance, Vector3Zero);
}

// The arrow is moved away from the target, against the way it points. Downward with a distance of
// 2 adds 2 to offset.y and sets direction 1, which FTUEArrow shows as its "Down" pointer. Any
// offset passed in is kept and added to.
engine::GameObject* FTUEManager::SpawnArrow(ArrowTypes type, engine::RectTransform* locator,
                                            float d, engine::Vec3 offset) {
    float direction = 0;
    switch (type) {
    case ArrowTypes::Downward:
        offset.y += d;
        direction = 1;
        break;
    case ArrowTypes::Upward:
        offset.y -= d;
        direction = 0;
        break;
    case ArrowTypes::Left:
        offset.x += d;
        direction = 3;
        break;
    case ArrowTypes::Right:
        offset.x -= d;
        direction = 2;
        break;
    case ArrowTypes::None:
        return nullptr;
    // Reached only by a value outside the enumeration, for example a number cast to ArrowTypes.
    default:
        Raise("Unhandled FTUE Arrow Type '" + std::to_string(static_cast<int>(type)) +
              "' coming from screen " + currentScreenKey);
        return nullptr;
    }
    engine::GameObject* go = SpawnOverlay(arrowTemplate);
    if (!go) return nullptr;
    auto* follow = go->GetComponent<StickToOtherTransformsPosition>();
    if (!follow) {
        Raise("Could not find StickToOtherTransformsPosition component on '" + go->name + "'");
        // The arrow already exists at this point, so it is returned even though it has no target
        // to follow.
        return go;
    }
    follow->unitSize = arrowUnit;
    follow->SetTarget(locator, offset);
    if (auto* anim = go->GetComponent<engine::Animator>())
        anim->SetFloat(FTUEArrow::kDirection, direction);
    return go;
}

void FTUEManager::ScreenCameUp() {
    // Each screen restarts the full wait, even if the previous one is still running.
    m_guardLeft = tapGuardSeconds;
    if (engine::GameObject* g = tapGuard.get()) {
        // It has to be the last sibling to lie over the other children of its parent and catch
        // their taps.
        g->transform().SetAsLastSibling();
        g->SetActive(true);
    }
    // Taken once per chain. A second screen would otherwise record the false set by the first, and
    // scrolling would stay off when the chain ends.
    if (!m_scrollTaken)
        if (ScreenScroller* s = ScreenScroller::Instance()) {
            m_scrollWas = s->scrollEnabled;
            s->scrollEnabled = false;
            m_scrollTaken = true;
        }
}

void FTUEManager::Update() {
    if (m_guardLeft <= 0) return;
    // Counted in unscaled time, so the guard also lifts while the game's time scale is zero.
    m_guardLeft -= engine::Time::unscaledDeltaTime();
    if (m_guardLeft <= 0)
        if (engine::GameObject* g = tapGuard.get()) g->SetActive(false);
}

} // namespace game

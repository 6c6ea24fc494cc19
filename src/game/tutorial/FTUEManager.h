#pragma once
// The first-time tutorial: chapters of one-time screens, each with a message, a highlight
// and an arrow on the one control to use next, and a popup where one is needed.
//
// The manager sits on the tutorial panel (PanelID::FTUE); its screens are objects under it
// (each object's name is the screen's key) and its targets are UI_FTUEMapButton controls
// anywhere under the manager's parent. The game asks for screens by key when they become
// relevant and reports when the player has done what one asked; progress is kept per screen
// ("FTUE_Finished_" + key), per chapter ("FTUE_BOOKMARK_" + first key) and for the whole
// tutorial ("FTUE_Finished_All"), through SaveHandler.
//
// A screen on show switches the game to FTUEPanel; the end of its chain closes the panel and
// pops the mode. A chapter interrupted by a restart is reset and replayed from its first
// screen at the next start.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneContext.h"
#include "engine/core/Template.h"
#include "engine/math/Vector.h"
#include "game/core/ITutorial.h"
#include "game/tutorial/FTUETypes.h"

namespace engine {
class GameObject;
class RectTransform;
} // namespace engine

namespace game {

class UI_FTUEMapButton;
class UI_FTUEScreen;

class FTUEManager : public engine::Component,
                    public engine::SceneSingleton<FTUEManager>,
                    public ITutorial {
public:
    using FTUEButtons = game::FTUEButtons;
    using ArrowTypes = game::ArrowTypes;
    using BookmarkTriggerType = game::BookmarkTriggerType;
    using engine::SceneSingleton<FTUEManager>::instance;

    static constexpr std::string_view kScreenPrefix = "FTUE_Finished_";
    static constexpr std::string_view kAllKey = "FTUE_Finished_All";
    static constexpr std::string_view kBookmarkPrefix = "FTUE_BOOKMARK_";
    static inline const engine::Vec3 Vector3Zero{0, 0, 0};

    // ---- designer fields ----
    engine::TemplatePtr highlightTemplate;
    engine::TemplatePtr arrowTemplate;
    // Canvas units of one arrow-distance unit.
    float arrowUnit = 100;
    // After a screen comes up, taps on the tutorial overlay wait this long (real seconds), so
    // a double tap on a control advances one screen only.
    float tapGuardSeconds = 0.4f;
    // The full-screen catcher that holds those taps (the last child of the panel).
    engine::Ref<engine::GameObject> tapGuard;

    // ---- run-time state ----
    std::optional<std::map<std::string, engine::Ref<UI_FTUEScreen>>> screens;
    std::map<FTUEButtons, engine::Ref<UI_FTUEMapButton>> ftueButtonMap;
    std::vector<std::string> screenKeys;
    std::vector<engine::Ref<UI_FTUEScreen>> allScreens;
    std::vector<engine::Ref<UI_FTUEScreen>> bookmarkScreens;
    engine::Ref<UI_FTUEScreen> currentScreen;
    std::string currentScreenKey;

    UI_FTUEScreen* LastScreenShown() const { return lastScreenShown.get(); }

    // Collects the screens and targets under the manager's parent; run at its creation.
    void Init();

    bool IsFTUECompleted() const;
    bool HasScreenAlreadyBeenShown(const std::string& screenKey) const;
    void SetScreenAsShown(const std::string& screenKey, bool save = true);
    void SetScreenAsNotShown(const std::string& screenKey, bool save = true);
    bool ShowScreenIfNecessary(const std::string& screenKey) override;
    bool CompleteFTUEScreenIfNecessary() override;
    bool IsScreenBeingShown() const;
    void ShowAppropriateChapter() override;
    bool HasScreenBeenShown(const std::string& screenKey) override {
        return HasScreenAlreadyBeenShown(screenKey);
    }

    void SaveBookmark(bool _forceFlush = false);
    void Save();
    void SetAllComplete();
    void ResetChapter(UI_FTUEScreen* _startingScreen);
    void CompleteAllChapters() override;
    void CompleteAllScreensTo(const std::string& screenToStopBefore);
    void ResetAll();

    engine::GameObject* SpawnHighlight(FTUEButtons _btnToFocusOn);
    engine::GameObject* SpawnArrow(ArrowTypes type, FTUEButtons target,
                                   float _arrowDistance = 2.0f);
    engine::GameObject* SpawnArrow(ArrowTypes type, engine::RectTransform* locator,
                                   float _arrowDistance, engine::Vec3 offset);
    engine::GameObject* SpawnOverlay(const engine::TemplatePtr& tpl);

    engine::RectTransform* GetHighlightLocatorForButton(FTUEButtons b);
    engine::RectTransform* GetArrowLocatorForButton(FTUEButtons b);
    UI_FTUEMapButton* MapButton(FTUEButtons b) const;
    void SubscribeFUTEMapButton(FTUEButtons btnID, UI_FTUEMapButton* btn);

    // The screen's key or null.
    UI_FTUEScreen* Screen(const std::string& key) const;
    // Screens shown so far ("FTUE_Finished_" + key is 1), for the run report.
    int ScreensCompleted() const;

    // Called by a screen when it comes up: the tap guard starts.
    void ScreenCameUp();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The first chapter start without a bookmark whose trigger is AutomaticallyPlay.
    UI_FTUEScreen* NextAutomaticChapter() const;
    // The chapter start of the run the screen belongs to, or null outside chapters.
    UI_FTUEScreen* ChapterStartOf(const UI_FTUEScreen& screen) const;
    void BookmarkChapterOf(const UI_FTUEScreen& screen);
    engine::Ref<UI_FTUEScreen> m_saveBookmarkOf;
    engine::Ref<UI_FTUEScreen> lastScreenShown;
    // "FTUE_Finished_" + key of every screen, made once so counting them never allocates.
    std::vector<std::string> m_finishedKeys;
    float m_guardLeft = 0;
    bool m_scrollTaken = false;
    bool m_scrollWas = true;
};

} // namespace game

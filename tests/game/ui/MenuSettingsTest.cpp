/*
 * Runs the settings, policy and rate-us components against a real PlayerPrefs file and checks
 * which values are still there after a restart. A typical case builds a scene between BeginBuild
 * and EndBuild, works the component, calls CloseGame to commit and reopen the store, then builds a
 * second scene and reads the same keys. Each build registers the audio categories afresh, so a
 * muted volume seen after a restart can only have come from the store. RateUsTest adds a panel
 * with fixed settings on top of the same fixture. Object pointers belong to the scene they were
 * built in, which is why cases fetch new ones after CloseGame.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/host/DesktopHost.h"
#include "engine/storage/DateTime.h"
#include "engine/storage/Resources.h"
#include "game/ui/AudioUtil.h"
#include "game/ui/MuteButtons.h"
#include "game/ui/PolicyPanel.h"
#include "game/ui/RateUsNotifier.h"
#include "game/ui/RateUsPanel.h"
#include "game/ui/SpookyPopupNotifier.h"
#include "game/ui/MenuTestSupport.h"

using engine::Audio;
using engine::PlayerPrefs;

namespace {

// The switches and consents the player makes once and expects to find again at the next
// start: each case builds a scene, restarts it on the same store file and looks again.
class MenuSettingsTest : public menu_test::MenuSceneTest {
protected:
    void SetUp() override {
        // The base SetUp closes whatever store is open, so it has to run before this fixture opens
        // its own file.
        MenuSceneTest::SetUp();
        // The process id and the test name keep two test processes, or two cases of one process,
        // from sharing a store file.
        path = (std::filesystem::temp_directory_path() /
                ("finfeast-menus-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".sqlite3"))
                   .string();
        // A run that died before TearDown may have left a file with the same name; starting from
        // it would bring old settings into the case.
        Remove();
        ASSERT_TRUE(PlayerPrefs::Open(path));
    }
    void TearDown() override {
        // The base TearDown drops the scene and closes the store, so the files are deleted only
        // once nothing holds them open.
        MenuSceneTest::TearDown();
        Remove();
    }
    // Deletes the SQLite database together with its write-ahead log and shared-memory files, since
    // a log left behind could be taken for part of the next database. A file that does not exist
    // is no error for std::filesystem::remove.
    void Remove() {
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(path + suffix);
    }

    // Two settings screens' worth of mute buttons (every button in the scene follows).
    struct Buttons {
        // All of these pointers are owned by the scene and dangle once CloseGame resets it.
        game::MuteButtons* b = nullptr;
        engine::GameObject *musicOn, *musicOff, *sfxOn, *sfxOff;
    };
    // Call it between BeginBuild and EndBuild: it needs the screens object that BeginBuild
    // creates, and the image fields must be wired before the load ends.
    Buttons AddMuteButtons(const char* name) {
        Buttons out;
        engine::GameObject* root = scene->CreateGameObject(name, screens);
        auto image = [&](const char* n) { return scene->CreateGameObject(n, root); };
        out.musicOn = image("MusicOn");
        out.musicOff = image("MusicOff");
        out.sfxOn = image("SFXOn");
        out.sfxOff = image("SFXOff");
        out.b = root->AddComponent<game::MuteButtons>();
        out.b->musicOn = out.musicOn;
        out.b->musicOff = out.musicOff;
        out.b->SFXOn = out.sfxOn;
        out.b->SFXOff = out.sfxOff;
        return out;
    }

    // The game is closed: the app commits the store at exit (and whenever it loses focus),
    // then starts again on the same file.
    void CloseGame() {
        // Focus loss is sent while the scene still exists so its components can react, and the
        // scene is dropped before Close so their teardown still finds an open store. The store is
        // reopened here because BeginBuild does not open one.
        scene->SendApplicationFocus(false);
        ASSERT_TRUE(PlayerPrefs::Save());
        scene.reset();
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(path));
    }

    // Kept for the whole case so that CloseGame reopens the very file SetUp created.
    std::string path;
};

TEST_F(MenuSettingsTest, MutedMusicStaysMutedAfterARestart) {
    BeginBuild({}, {});
    Buttons a = AddMuteButtons("Settings");
    Buttons b = AddMuteButtons("PauseSettings");
    EndBuild();
    // RegisterMenuAudio gives Music_Master volume 1, so reading 0.8 on it shows that the component
    // applied its own default during the build.
    EXPECT_FLOAT_EQ(a.b->defaultMusicVol, 0.8f);
    EXPECT_FLOAT_EQ(Audio::GetCategoryVolume("Music_Master"), 0.8f);
    EXPECT_TRUE(a.musicOn->activeSelf());

    bool raised = false;
    game::MuteButtons::OnMusicStatusChange().Subscribe([&](bool muted) { raised = muted; });
    // Only the first screen's button is pressed; the loop below expects the second screen's images
    // to have switched as well.
    a.b->OnMuteMusic();
    EXPECT_TRUE(raised);
    EXPECT_FLOAT_EQ(Audio::GetCategoryVolume("Music_Master"), 0);
    EXPECT_FLOAT_EQ(Audio::GetCategoryVolume("SFX_Master"), 0.9f) << "effects stay on";
    for (const Buttons& x : {a, b}) {
        EXPECT_FALSE(x.musicOn->activeSelf());
        EXPECT_TRUE(x.musicOff->activeSelf());
        EXPECT_TRUE(x.sfxOn->activeSelf());
    }
    CloseGame();

    BeginBuild({}, {});
    Buttons again = AddMuteButtons("Settings");
    EndBuild();
    // The new build registered Music_Master at 1 again, so the 0 expected next must follow from
    // this stored flag.
    EXPECT_EQ(PlayerPrefs::GetInt("MutedMusic"), 1);
    EXPECT_FLOAT_EQ(Audio::GetCategoryVolume("Music_Master"), 0);
    EXPECT_TRUE(again.musicOff->activeSelf());
    EXPECT_FALSE(again.musicOn->activeSelf());

    // Unmuting brings back the designer's music volume, not full volume.
    again.b->OnMuteMusic();
    EXPECT_FLOAT_EQ(Audio::GetCategoryVolume("Music_Master"), 0.8f);
    EXPECT_EQ(PlayerPrefs::GetInt("MutedMusic"), 0);
}

// MuteButtons works on the two master categories and stores MutedMusic and MutedSFX, while
// AudioUtil works on the categories below them and stores mute_music and mute_sfx. The two sets of
// switches must not write each other's keys.
TEST_F(MenuSettingsTest, MutedEffectsThroughTheButtonsUseTheirOwnKey) {
    BeginBuild({}, {});
    Buttons a = AddMuteButtons("Settings");
    EndBuild();
    a.b->OnMuteSFX();
    EXPECT_FLOAT_EQ(Audio::GetCategoryVolume("SFX_Master"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("MutedSFX"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("mute_sfx"));
    EXPECT_TRUE(a.sfxOff->activeSelf());
    CloseGame();

    BeginBuild({}, {});
    Buttons again = AddMuteButtons("Settings");
    EndBuild();
    EXPECT_FLOAT_EQ(Audio::GetCategoryVolume("SFX_Master"), 0);
    // Muted effects must not carry over to music, which starts at its default of 0.8.
    EXPECT_FLOAT_EQ(Audio::GetCategoryVolume("Music_Master"), 0.8f);
    EXPECT_TRUE(again.sfxOff->activeSelf());
}

TEST_F(MenuSettingsTest, AudioSettingsMuteTheirCategoriesAndComeBackAfterARestart) {
    BeginBuild({}, {});
    managers->AddComponent<game::AudioUtil>();
    EndBuild();
    EXPECT_TRUE(Audio::IsPlaying("UI_TitleStart"));
    EXPECT_FALSE(game::AudioUtil::isSFXMuted());
    // VO is registered at 1, so 0.65 is a level set by AudioUtil at startup.
    EXPECT_FLOAT_EQ(Audio::GetCategoryVolume("VO"), 0.65f);

    // ToggleSFX flips the current state, whereas MuteMusic below is told which state to take.
    game::AudioUtil::ToggleSFX();
    for (const char* category : {"SFX", "UI", "Ambience", "VO"})
        EXPECT_FLOAT_EQ(Audio::GetCategoryVolume(category), 0) << category;
    game::AudioUtil::MuteMusic(true);
    EXPECT_FLOAT_EQ(Audio::GetCategoryVolume("Music"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("mute_sfx"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("mute_music"), 1);
    CloseGame();

    BeginBuild({}, {});
    managers->AddComponent<game::AudioUtil>();
    EndBuild();
    EXPECT_TRUE(game::AudioUtil::isSFXMuted());
    EXPECT_TRUE(game::AudioUtil::isMusicMuted());
    EXPECT_FLOAT_EQ(Audio::GetCategoryVolume("SFX"), 0);
    EXPECT_FLOAT_EQ(Audio::GetCategoryVolume("Music"), 0);

    // The second run starts out muted from the store, so this toggle turns the effects on. They go
    // to full volume: SFX is registered at 0.9 but is expected at 1.
    game::AudioUtil::ToggleSFX();
    for (const char* category : {"SFX", "UI", "Ambience"})
        EXPECT_FLOAT_EQ(Audio::GetCategoryVolume(category), 1) << category;
    // VO is the exception among the four, returning to its own 0.65 instead of 1.
    EXPECT_FLOAT_EQ(Audio::GetCategoryVolume("VO"), 0.65f);
}

TEST_F(MenuSettingsTest, ThePolicyPanelShowsAtEveryStartUntilAccepted) {
    // Stands for one start of the game. EndBuild already runs a frame and Frame adds another, so
    // the panel has settled its visibility before the case looks at it.
    auto build = [&] {
        BeginBuild({}, {});
        engine::GameObject* panelObj = scene->CreateGameObject("Policy", screens);
        panelObj->AddComponent<game::PolicyPanel>();
        EndBuild();
        Frame();
        return panelObj;
    };
    engine::GameObject* panel = build();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(game::PolicyPanel::Instance(), panel->GetComponent<game::PolicyPanel>());
    game::PolicyPanel::Instance()->OpenPolicy();
    EXPECT_EQ(host->Methods(), (std::vector<std::string>{"openPolicy"}));
    CloseGame();

    panel = build();
    EXPECT_TRUE(panel->activeSelf()) << "opening the policy is no consent";
    game::PolicyPanel::Instance()->Yes();
    EXPECT_FALSE(panel->activeSelf());
    // Consent is kept as the integer 1 under the key "Yes"; the third start below finds it and
    // keeps the panel hidden.
    EXPECT_EQ(PlayerPrefs::GetInt("Yes"), 1);
    CloseGame();

    panel = build();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(host->QuitRequested());
}

// "Read policy" opens the page shipped with the game in the host's browser, by its file://
// address; without the page it warns and opens nothing (the host's openPolicy is still told).
TEST_F(MenuSettingsTest, ReadingThePolicyOpensTheShippedPage) {
    // The resource root is shared by the whole process, so it is put back at the end for the cases
    // that follow.
    const std::string oldRoot = engine::Resources::Root();
    BeginBuild({}, {});
    auto* policy = scene->CreateGameObject("Policy", screens)->AddComponent<game::PolicyPanel>();
    EndBuild();

    engine::Resources::SetRoot(FINFEAST_TEST_ASSETS);
    policy->OpenPolicy();
    ASSERT_EQ(host->OpenedUrls().size(), 1u);
    const std::string& url = host->OpenedUrls()[0];
    // A search from the back limited to position 0 can match only at the start, so this checks the
    // prefix.
    EXPECT_EQ(url.rfind("file:///", 0), 0u) << url;
    EXPECT_NE(url.find("/policy/index.html"), std::string::npos) << url;
    EXPECT_TRUE(engine::DesktopHost::IsOwnPage(url)) << "the desktop browser is given it";
    const std::optional<std::string> page = engine::Resources::LoadText("policy/index.html");
    ASSERT_TRUE(page);
    // The page has to make the same promise in Chinese and in English.
    for (const char* says : {"不会把任何数据发送到任何地方", "sends nothing anywhere"})
        EXPECT_NE(page->find(says), std::string::npos) << says;

    // A root without a policy folder stands for an installation that lacks the page.
    const auto empty = std::filesystem::temp_directory_path() / "finfeast-no-policy";
    std::filesystem::create_directories(empty);
    engine::Resources::SetRoot(empty.string());
    {
        engine::LogCapture log;
        policy->OpenPolicy();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "policy/index.html is missing"));
    }
    // The count is still 1 from the first opening, so the second attempt opened nothing.
    EXPECT_EQ(host->OpenedUrls().size(), 1u);
    EXPECT_EQ(host->Methods(), (std::vector<std::string>{"openPolicy", "openPolicy"}));
    engine::Resources::SetRoot(oldRoot);
}

TEST_F(MenuSettingsTest, DecliningThePolicyExitsThroughTheHost) {
    BeginBuild({}, {});
    auto* policy = scene->CreateGameObject("Policy", screens)->AddComponent<game::PolicyPanel>();
    EndBuild();
    policy->No();
    EXPECT_EQ(host->Methods(), (std::vector<std::string>{"exitGame"}));
    EXPECT_TRUE(host->QuitRequested());

    // With the ad bridge in the scene the call goes through it.
    int bridged = 0;
    game_test::Links::exitGame = [&] { ++bridged; };
    // Clears the exit recorded for the first No, so that an empty list afterwards proves the
    // second one bypassed the host.
    host->ClearCalls();
    policy->No();
    EXPECT_EQ(bridged, 1);
    EXPECT_TRUE(host->Calls().empty());
}

class RateUsTest : public MenuSettingsTest {
protected:
    // Sets the panel to two rounds before the first showing and thirty hours after "later"; the
    // expected values below are worked out from these numbers.
    game::RateUsPanel* BuildPanel() {
        BeginBuild({}, {});
        auto* panel = scene->CreateGameObject("RateMe", screens)->AddComponent<game::RateUsPanel>();
        panel->playthroughsBeforeFirstShowing = 2;
        panel->hoursAfterPressingLater = 30;
        EndBuild();
        return panel;
    }
};

TEST_F(RateUsTest, TheRoundCountdownIsCommittedAtEveryStepAndStopsAtZero) {
    game::RateUsPanel* panel = BuildPanel();
    // Each step commits on its own: reopening the file without a save still sees it.
    const int expected[] = {1, 0, 0};
    // From 2 the count goes to 1, then 0, and a further round leaves it at 0. The default of -1
    // tells a missing key from a stored zero.
    for (int left : expected) {
        panel->PlaythroughComplete();
        EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
        EXPECT_EQ(PlayerPrefs::GetInt("PlaysUntilRateUsShows", -1), left);
    }
    // CloseGame is avoided on purpose, because its Save would hide a step that failed to commit by
    // itself.
    scene.reset();
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(path));
    EXPECT_EQ(PlayerPrefs::GetInt("PlaysUntilRateUsShows", -1), 0);
    // An exhausted countdown alone is not expected to bring up the prompt.
    EXPECT_FALSE(BuildPanel()->ShouldShow());
}

TEST_F(RateUsTest, LaterSchedulesTheNextPromptAndTheNextStartReadsIt) {
    game::RateUsPanel* panel = BuildPanel();
    EXPECT_FALSE(panel->timeToDisplayNext);
    host->SetNow(engine::DateTime(2026, 3, 1, 20, 15, 0));
    panel->ScheduleNextPopup();
    // Thirty hours after 20:15 on 1 March is 24 hours to 20:15 on 2 March plus 6 more, which gives
    // 02:15 on 3 March.
    EXPECT_EQ(PlayerPrefs::GetString("TimeForNextRateUsPopup"), "2026-03-03 02:15:00");
    EXPECT_FALSE(panel->ShouldShow());
    CloseGame();

    panel = BuildPanel();
    ASSERT_TRUE(panel->timeToDisplayNext);
    EXPECT_EQ(*panel->timeToDisplayNext, engine::DateTime(2026, 3, 3, 2, 15, 0));
}

TEST_F(RateUsTest, AnUnreadableStoredTimeMeansNoTime) {
    // Stored before the build because the panel reads the time as it starts; the log capture is
    // opened early for the same reason.
    PlayerPrefs::SetString("TimeForNextRateUsPopup", "next tuesday");
    engine::LogCapture log;
    game::RateUsPanel* panel = BuildPanel();
    EXPECT_FALSE(panel->timeToDisplayNext);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Unreadable rate-us time"));
}

TEST_F(RateUsTest, RateOpensTheStorePageFromTheButtons) {
    game::RateUsPanel* panel = BuildPanel();
    panel->storeProductId = "com.example.fish";
    // The notifier sits on the screens root and not on the panel, yet the page it opens must be
    // the product id set on the panel.
    auto* notifier = screens->AddComponent<game::RateUsNotifier>();
    notifier->Rate();
    EXPECT_EQ(host->OpenedStorePages(), (std::vector<std::string>{"com.example.fish"}));
    notifier->ScheduleNextPopup();
    EXPECT_TRUE(PlayerPrefs::HasKey("TimeForNextRateUsPopup"));
}

} // namespace

/*
 * Drives the ad bridge with a scripted host and checks which callbacks run, and when. A request
 * goes from the facade or the bridge to the host as a named method; the host's text reply is
 * queued and handled in a later frame, where "1" means success and "0" failure. The tests
 * therefore advance time by frames or seconds between sending a reply and checking its effect.
 * They also cover the requests the bridge makes by itself, the time-out, and the calls that
 * complete at once.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/ads/AdTestScene.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/core/IAdService.h"
#include "game/core/VideoAd.h"

using ads_test::AdScene;

namespace {

// Each step either asks for a video (with the named actions) or delivers a host reply; the
// log lists what ran.
struct Step {
    enum Kind { Ask, Reply } kind;
    std::string text; // Ask: "A" (success A, fail A), "A-" (success only); Reply: the reply
};

// One row of the table: the steps to play and the exact log they must leave. "cancel" is in none
// of the expected logs, so a cancel callback that ran would fail the case.
struct ReplyCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> ran;
};

// The first case shows that the two actions are used up separately: the second "1" finds no
// success action left, yet "0" still runs the fail action.
TEST(AdBridge, RepliesRunTheNewestRequestsActionsAtMostOnceEach) {
    const std::vector<ReplyCase> cases = {
        {"completed runs success once, then fail still runs",
         {{Step::Ask, "A"}, {Step::Reply, "1"}, {Step::Reply, "1"}, {Step::Reply, "0"}},
         {"success A", "fail A"}},
        {"two requests reward only the second",
         {{Step::Ask, "A"}, {Step::Ask, "B"}, {Step::Reply, "1"}},
         {"success B"}},
        {"failed without a fail action runs nothing", {{Step::Ask, "A-"}, {Step::Reply, "0"}}, {}},
        {"failed runs fail once",
         {{Step::Ask, "A"}, {Step::Reply, "0"}, {Step::Reply, "0"}},
         {"fail A"}},
        {"other replies do nothing",
         {{Step::Ask, "A"},
          {Step::Reply, ""},
          {Step::Reply, "2"},
          {Step::Reply, "1 "},
          {Step::Reply, "true"},
          {Step::Reply, "01"}},
         {}},
        {"a reply nobody asked for does nothing", {{Step::Reply, "1"}, {Step::Reply, "0"}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scene per case, so no pending action carries over.
        AdScene s;
        s.Frame();
        std::vector<std::string> ran;
        for (const Step& step : c.steps) {
            if (step.kind == Step::Ask) {
                const std::string id = step.text.substr(0, 1);
                // "A" has length 1 and gets a fail action; "A-" has length 2 and passes an empty
                // function.
                const bool withFail = step.text.size() == 1;
                std::function<void()> fail;
                // The id is copied because the action runs in a later step, after this iteration's
                // string is gone.
                if (withFail) fail = [&ran, id] { ran.push_back("fail " + id); };
                s.facade->ShowVideoAd([&ran, id] { ran.push_back("success " + id); }, fail,
                                      [&ran] { ran.push_back("cancel"); });
            } else {
                s.host->SendReply(step.text);
                // The reply is only queued at this point; the frame below delivers it.
                EXPECT_EQ(s.host->PendingReplies(), 1u);
                s.Frame();
            }
        }
        EXPECT_EQ(ran, c.ran);
    }
}

TEST(AdBridge, AVideoAskedForArrivesNeverInsideTheCall) {
    AdScene s;
    s.Frame();
    int rewarded = 0;
    // The host answers as soon as it is asked, the case in which a callback could run inside the
    // call.
    s.host->ScriptReply("loadVideo", "1");
    game::ShowVideoAd(*s.bridge, [&] { ++rewarded; });
    // "false" marks a video that was asked for; the automatic one sends "true".
    EXPECT_EQ(s.Args("loadVideo"), std::vector<std::string>{"false"});
    EXPECT_EQ(rewarded, 0);
    s.Frame();
    EXPECT_EQ(rewarded, 1);
    EXPECT_EQ(game::IAdService::instance(), s.facade);
}

TEST(AdBridge, StartSilencesTheLogAndSchedulesItsOwnRequests) {
    {
        // Declared before the scene, so the capture is destroyed after it.
        engine::LogCapture log;
        AdScene s;
        // Set before the first frame, because the bridge acts on it when it starts.
        s.bridge->keepLogOutput = false;
        s.Frame();
        engine::Log::Info("chatter");
        engine::Log::Warning("more chatter");
        engine::Log::Error("progress cannot be saved");
        EXPECT_FALSE(log.Contains("chatter"));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "progress cannot be saved"));
    }
    // A second scene with the setting untouched: the silence from the block above must not last
    // into it.
    AdScene s;
    s.Frame();
    EXPECT_FALSE(engine::Log::IsQuiet()); // --verbose keeps it all
    // 4.9 s and then 5.1 s in total, either side of the automatic video's 5 s delay.
    s.Seconds(4.9f);
    EXPECT_TRUE(s.Args("loadVideo").empty());
    s.Seconds(0.2f);
    EXPECT_EQ(s.Args("loadVideo"), std::vector<std::string>{"true"});
    s.Seconds(10.0f); // 15 s: the first banner and native ad
    EXPECT_EQ(s.host->Methods(),
              (std::vector<std::string>{"loadVideo", "loadBanner", "loadNative"}));
    EXPECT_EQ(s.Args("loadBanner"), std::vector<std::string>{"true"});
    EXPECT_EQ(s.Args("loadNative"), std::vector<std::string>{"true"});
    // About 55 s in total, by which time each has been repeated exactly once.
    s.Seconds(40.0f);
    EXPECT_EQ(s.Args("loadBanner").size(), 2u);
    EXPECT_EQ(s.Args("loadNative").size(), 2u);
    // The automatic video set no actions: its reply changes nothing.
    s.host->SendReply("1");
    s.Frame();
}

TEST(AdBridge, TheSecondSceneAsksForNoBannerOrNativeAd) {
    AdScene s;
    // Set before any frame runs, so the bridge starts with this index.
    s.scene.buildIndex = 1;
    // Longer than the 55 s in which the first scene made two requests of each kind.
    s.Seconds(60.0f);
    EXPECT_TRUE(s.Args("loadBanner").empty());
    EXPECT_TRUE(s.Args("loadNative").empty());
    EXPECT_EQ(s.Args("loadVideo").size(), 1u); // the start-up video still goes
}

TEST(AdBridge, AVideoWithNoReplyFailsAfterTheTimeOutAndALateReplyDoesNothing) {
    AdScene s;
    // Puts the automatic video far beyond the test, so it cannot replace the request under test.
    s.bridge->autoVideoDelay = 1e6f;
    s.bridge->videoTimeout = 10.0f;
    s.Frame();
    int succeeded = 0, failed = 0;
    s.facade->ShowVideoAd([&] { ++succeeded; }, [&] { ++failed; }, {});
    EXPECT_TRUE(s.bridge->IsWaitingForVideo());
    // 9.9 s and then 10.1 s, either side of the time-out.
    s.Seconds(9.9f);
    EXPECT_EQ(failed, 0);
    s.Seconds(0.2f);
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(s.bridge->IsWaitingForVideo());
    s.Seconds(20.0f);
    EXPECT_EQ(failed, 1); // once
    // Both kinds of late reply are tried, since the time-out must drop the success action as well
    // as the fail action.
    s.host->SendReply("1");
    s.host->SendReply("0");
    s.Frames(2);
    EXPECT_EQ(succeeded, 0);
    EXPECT_EQ(failed, 1);
    // An answered video is not timed out afterwards.
    s.facade->ShowVideoAd([&] { ++succeeded; }, [&] { ++failed; }, {});
    s.host->SendReply("1");
    // The first frame delivers the reply; the rest runs to three times the time-out.
    s.Seconds(30.0f);
    EXPECT_EQ(succeeded, 1);
    EXPECT_EQ(failed, 1);
}

// The two class names differ only in case: ADManager is the bridge and AdManager the facade.
// instance() only looks the bridge up, while Instance() creates it when there is none. No frame is
// run, so whatever is checked here has happened within the calls.
TEST(AdBridge, InstanceFindsOrMakesTheBridgeAndTheFacadeCompletesAtOnce) {
    game_test::GameScene scene;
    auto& host = engine::Host::Install<engine::ScriptedHost>();
    EXPECT_EQ(game::ADManager::instance(), nullptr);
    game::ADManager* made = game::ADManager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().name, "ADManager");
    EXPECT_EQ(game::ADManager::Instance(), made);
    host.SetResult("curPlatform", "oppo");
    EXPECT_TRUE(made->CheckIsOppo());
    // The changed answer takes effect, so the platform is asked for on each check and not
    // remembered.
    host.SetResult("curPlatform", "desktop");
    EXPECT_FALSE(made->CheckIsOppo());

    game::AdManager* facade = scene.CreateGameObject("Ads")->AddComponent<game::AdManager>();
    bool done = false;
    // Neither this nor the interstitial below reaches the host, as the list of methods shows.
    facade->RoundInterstitials([&] { done = true; });
    EXPECT_TRUE(done);
    bool shown = false;
    facade->ShowIntersitialAd([&] { shown = true; });
    EXPECT_TRUE(shown);
    facade->ShowCustom(false);
    facade->ShowPrivacy();
    made->OpenMoreGame();
    facade->ExitGame();
    EXPECT_EQ(host.Methods(), (std::vector<std::string>{"curPlatform", "curPlatform", "loadNative",
                                                        "openPolicy", "moreGame", "exitGame"}));
    // Index 2 follows the two platform queries: ShowCustom(false) arrives as loadNative with
    // "false".
    EXPECT_EQ(host.Calls()[2].arg, "false");
    EXPECT_TRUE(host.QuitRequested());
}

} // namespace

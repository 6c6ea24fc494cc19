/*
 * Drives DesktopHost's ad calls frame by frame on a manual clock and checks what answer reaches
 * the receiver and when. A host without a window counts frames in Pump and answers as its AdPolicy
 * says; with standIn set, a video lasts real seconds, fed in through AdvanceStandIn, and the
 * policy is not consulted. In both modes the answer to LoadVideo is handed over by a later Pump,
 * so the tests pump before they expect a reply. A finished video answers "1", a refused or closed
 * one "0".
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/ManualClock.h"

using engine::DesktopHost;
using Policy = engine::DesktopHost::AdPolicy;

namespace {

// Asks for a video, pumps until the next request is due, and writes down what came back and
// on which frame after the request ("" when nothing came).
struct Outcomes {
    std::vector<std::string> replies;
    // Same index as replies: 1 is the first Pump after the request, -1 means that no Pump brought
    // an answer.
    std::vector<int> after;
};

// Runs all the videos through one host, so what one request leaves behind, such as the position in
// a random sequence, carries into the next. framesEach must exceed the longest reply delay in
// opts, or an answer still due when the inner loop ends would be credited to the following video.
Outcomes Videos(DesktopHost::Options opts, int videos, int framesEach) {
    DesktopHost host(opts, std::make_unique<engine::ManualClock>());
    Outcomes run;
    std::string got;
    // Appends instead of assigning, so two answers to one video would read "11" and not pass for a
    // single one.
    host.SetReceiver([&got](const std::string& r) { got += r; });
    for (int v = 0; v < videos; ++v) {
        got.clear();
        int when = -1;
        host.LoadVideo(false);
        EXPECT_TRUE(got.empty()) << "never inside the call";
        for (int f = 1; f <= framesEach; ++f) {
            host.Pump();
            if (!got.empty() && when < 0) when = f;
        }
        run.replies.push_back(got);
        run.after.push_back(when);
    }
    return run;
}

TEST(DesktopHostAds, HeadlessRepliesFollowThePolicyOnALaterFrame) {
    struct Case {
        Policy policy;
        std::vector<std::string> replies;
        std::vector<int> after;
    };
    DesktopHost::Options opts;
    opts.videoFrames = 6;
    opts.failFrames = 2;
    // The answer comes on the Pump after the counted frames: 6 video frames give 7, 2 refusal
    // frames give 3. Two videos per policy show that the first leaves nothing behind that shifts
    // the second.
    const std::vector<Case> cases = {
        {Policy::Complete, {"1", "1"}, {7, 7}},
        {Policy::Fail, {"0", "0"}, {3, 3}},
        {Policy::Silent, {"", ""}, {-1, -1}},
    };
    for (const auto& c : cases) {
        opts.adPolicy = c.policy;
        const Outcomes run = Videos(opts, 2, 20);
        EXPECT_EQ(run.replies, c.replies);
        EXPECT_EQ(run.after, c.after);
    }
}

TEST(DesktopHostAds, RandomRepliesAreSeededAndMixed) {
    DesktopHost::Options opts;
    opts.videoFrames = 3;
    opts.failFrames = 1;
    opts.adPolicy = Policy::Random;
    opts.adSeed = 42;
    // With 3 video frames and 1 refusal frame the answers fall on Pump 4 or 2, so 8 frames settle
    // each request before the next one. Two separate hosts with seed 42 must then agree on all 40.
    const Outcomes a = Videos(opts, 40, 8);
    const Outcomes b = Videos(opts, 40, 8);
    EXPECT_EQ(a.replies, b.replies);
    // The conditional in the loop yields the chosen counter itself, so += 1 raises that one.
    int complete = 0, fail = 0, silent = 0;
    for (const auto& r : a.replies)
        (r == "1" ? complete : r == "0" ? fail : silent) += 1;
    // Holds for this seed and this number of videos; a change to either, or to how the host draws,
    // can upset it.
    EXPECT_GT(complete, 0);
    EXPECT_GT(fail, 0);
    EXPECT_GT(silent, 0);
    EXPECT_EQ(complete + fail + silent, 40); // never two replies to one video
    opts.adSeed = 43;
    EXPECT_NE(Videos(opts, 40, 8).replies, a.replies);
}

TEST(DesktopHostAds, TheWindowsStandInRunsOutOnRealSecondsOrIsClosed) {
    DesktopHost::Options opts;
    opts.standIn = true;
    opts.standInSeconds = 3.0f;
    opts.adPolicy = Policy::Fail; // a window's video ignores the headless policy
    DesktopHost host(opts, std::make_unique<engine::ManualClock>());
    std::vector<std::string> replies;
    host.SetReceiver([&](const std::string& r) { replies.push_back(r); });

    host.LoadVideo(false);
    EXPECT_TRUE(host.IsStandInShowing());
    for (int i = 0; i < 100; ++i)
        host.Pump(); // frames alone do not move it
    EXPECT_TRUE(host.IsStandInShowing());
    host.AdvanceStandIn(2.5f);
    EXPECT_NEAR(host.StandInSecondsLeft(), 0.5f, 1e-4f);
    // 2.5 + 0.6 = 3.1 seconds passes the limit of 3.0. The window goes at once, but its answer
    // waits for the next Pump.
    host.AdvanceStandIn(0.6f);
    EXPECT_FALSE(host.IsStandInShowing());
    EXPECT_TRUE(replies.empty());
    host.Pump();
    EXPECT_EQ(replies, std::vector<std::string>{"1"});

    host.LoadVideo(false);
    // Closed after 1 of its 3 seconds, the video answers "0". The 5 seconds that follow would
    // carry an open one past its end, and the second Pump gives a stray extra reply the chance to
    // show.
    host.AdvanceStandIn(1.0f);
    host.CloseVideo();
    host.AdvanceStandIn(5.0f); // closed: no late "1"
    host.Pump();
    host.Pump();
    EXPECT_EQ(replies, (std::vector<std::string>{"1", "0"}));
}

TEST(DesktopHostAds, AWindowNeverCoversTheGameForAVideoNobodyAskedFor) {
    DesktopHost::Options opts;
    opts.standIn = true;
    opts.failFrames = 2;
    opts.noticeSeconds = 1.0f;
    DesktopHost host(opts, std::make_unique<engine::ManualClock>());
    std::vector<std::string> replies;
    host.SetReceiver([&](const std::string& r) { replies.push_back(r); });

    host.LoadVideo(true); // the bridge's own start-up video
    EXPECT_FALSE(host.IsStandInShowing());
    EXPECT_TRUE(host.IsNoticeShowing());
    EXPECT_EQ(host.Notice(), "video");
    EXPECT_TRUE(replies.empty()) << "never inside the call";
    host.Pump();
    host.Pump();
    EXPECT_TRUE(replies.empty());
    host.Pump(); // on the frame after the refusal frames, as headless refusals come
    EXPECT_EQ(replies, std::vector<std::string>{"0"});
    host.AdvanceStandIn(10.0f); // no late "1" either
    host.Pump();
    EXPECT_EQ(replies, std::vector<std::string>{"0"});
    EXPECT_FALSE(host.IsNoticeShowing());

    // The player's own video right after still gets the full stand-in and its reward.
    host.LoadVideo(false);
    EXPECT_TRUE(host.IsStandInShowing());
    // The extra 0.1 takes the time just past the default length, whatever that is set to.
    host.AdvanceStandIn(opts.standInSeconds + 0.1f);
    host.Pump();
    EXPECT_EQ(replies, (std::vector<std::string>{"0", "1"}));

    // Asked for while the refusal of an unasked one is still due, the player's video is
    // shown and answered alone (the game listens for the newer request only).
    replies.clear();
    host.LoadVideo(true);
    host.LoadVideo(false);
    EXPECT_TRUE(host.IsStandInShowing());
    // Five frames go beyond the third Pump, where the refusal would have come, so an empty list
    // shows that the newer request withdrew it.
    for (int f = 0; f < 5; ++f)
        host.Pump();
    EXPECT_TRUE(replies.empty());
    host.AdvanceStandIn(opts.standInSeconds + 0.1f);
    host.Pump();
    EXPECT_EQ(replies, std::vector<std::string>{"1"});
}

TEST(DesktopHostAds, HeadlessBlackVideosFollowThePolicyToo) {
    // Without a window the policy decides every video, the bridge's own included.
    for (auto [policy, reply] : {std::pair{Policy::Complete, "1"}, std::pair{Policy::Fail, "0"}}) {
        DesktopHost::Options opts;
        opts.videoFrames = 3;
        opts.failFrames = 1;
        opts.adPolicy = policy;
        DesktopHost host(opts, std::make_unique<engine::ManualClock>());
        std::string got;
        host.SetReceiver([&](const std::string& r) { got += r; });
        host.LoadVideo(true);
        // Enough for both rows: the finished video answers on Pump 4, the refusal on Pump 2.
        for (int f = 0; f < 5; ++f)
            host.Pump();
        // got is a std::string, so this compares the text although reply is a plain char pointer.
        EXPECT_EQ(got, reply);
        EXPECT_FALSE(host.IsNoticeShowing());
    }
}

TEST(DesktopHostAds, BannersLeaveANoticePagesOpenAndPoliciesParse) {
    DesktopHost::Options opts;
    opts.noticeSeconds = 1.0f;
    DesktopHost host(opts, std::make_unique<engine::ManualClock>());
    engine::LogCapture log;
    host.LoadBanner(true);
    EXPECT_TRUE(host.IsNoticeShowing());
    EXPECT_EQ(host.Notice(), "banner");
    // The newer notice takes the place of the older one.
    host.LoadNative(false);
    EXPECT_EQ(host.Notice(), "native");
    // Notices run out on the seconds given here: 1.1 passes the 1.0 set above.
    host.AdvanceStandIn(1.1f);
    EXPECT_FALSE(host.IsNoticeShowing());
    host.OpenPolicy();
    host.MoreGame();
    EXPECT_TRUE(log.Contains("open " + opts.policyUrl));
    EXPECT_TRUE(log.Contains("open " + opts.moreGamesUrl));
    EXPECT_EQ(host.CurPlatform(), "desktop");

    EXPECT_EQ(DesktopHost::ParseAdPolicy("complete"), Policy::Complete);
    EXPECT_EQ(DesktopHost::ParseAdPolicy("fail"), Policy::Fail);
    EXPECT_EQ(DesktopHost::ParseAdPolicy("silent"), Policy::Silent);
    EXPECT_EQ(DesktopHost::ParseAdPolicy("random"), Policy::Random);
    // Matching is case-sensitive, and a name that fails it gives nullopt, not a fallback policy.
    EXPECT_EQ(DesktopHost::ParseAdPolicy("Complete"), std::nullopt);
}

} // namespace

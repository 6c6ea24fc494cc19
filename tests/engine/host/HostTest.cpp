/*
 * Pins down what game code may rely on when it talks to a host: replies arrive through the
 * receiver during a later Pump, in the order they were queued, and Now() is the clock plus an
 * offset in minutes. ScriptedHost answers from a prepared script and records its calls, while
 * DesktopHost counts video frames and screens addresses and locale names. Both derive from Host,
 * whose Current() hands out one shared instance, so the test that uses it resets the statics
 * before and after.
 */
#include "engine/host/Host.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/host/DesktopHost.h"
#include "engine/storage/Resources.h"
#include "engine/host/ManualClock.h"
#include "engine/host/ScriptedHost.h"

using engine::DateTime;
using engine::DesktopHost;
using engine::Host;
using engine::LogCapture;
using engine::LogLevel;
using engine::Resources;
using engine::ScriptedHost;

namespace {

// A host with a receiver that writes down every reply and the frame it came in.
template <class H> struct Listening {
    H host;
    std::vector<std::string> replies;
    // Same index as replies.
    std::vector<std::uint64_t> frames;
    template <class... A> explicit Listening(A&&... args) : host(std::forward<A>(args)...) {
        // The lambda keeps this, so a Listening must stay where it was built: the receiver in a
        // copy would still write into the original. It is set in the constructor body, when both
        // vectors already exist.
        host.SetReceiver([this](const std::string& r) {
            replies.push_back(r);
            frames.push_back(host.Frame());
        });
    }
};

TEST(ScriptedHost, ReplyArrivesOnlyFromALaterPump) {
    Listening<ScriptedHost> l;
    l.host.Pump(); // frame 1 starts
    // Prepares the answer for the next loadVideo. LoadVideo then queues it, which is why one reply
    // is pending before anything has been delivered.
    l.host.ScriptReply("loadVideo", "1");
    l.host.LoadVideo(false);
    EXPECT_TRUE(l.replies.empty()); // never inside the call
    EXPECT_EQ(l.host.PendingReplies(), 1u);
    l.host.Pump(); // frame 2
    EXPECT_EQ(l.replies, std::vector<std::string>{"1"});
    EXPECT_EQ(l.frames, std::vector<std::uint64_t>{2});
    l.host.Pump();
    EXPECT_EQ(l.replies.size(), 1u); // delivered once

    // A delay of several frames, and replies keep their order.
    l.host.ScriptReply("loadVideo", "0", 3);
    l.host.LoadVideo(true);
    // Same delay as the scripted answer, so both fall due on the third Pump from here, frame 6,
    // and the order of queueing puts "0" before "late".
    l.host.SendReply("late", 3);
    l.host.Pump();
    l.host.Pump();
    EXPECT_EQ(l.replies.size(), 1u);
    l.host.Pump();
    EXPECT_EQ(l.replies, (std::vector<std::string>{"1", "0", "late"}));
}

TEST(ScriptedHost, ReceiverCallingBackDuringPumpWaitsForTheNextFrame) {
    ScriptedHost host;
    std::vector<std::string> got;
    host.ScriptReply("loadVideo", "1");
    host.ScriptReply("loadVideo", "0");
    host.SetReceiver([&](const std::string& r) {
        got.push_back(r);
        // The size test limits this to one extra request; without it the second reply would ask
        // yet again.
        if (got.size() == 1) host.LoadVideo(false); // asks again from inside the reply
    });
    host.LoadVideo(false);
    // The request made inside this Pump is queued while replies are being handed out. The same
    // pass must not pick it up, or a receiver that keeps asking could hold Pump forever. Scripted
    // answers are used up one per call, so the new request gets "0".
    host.Pump();
    EXPECT_EQ(got, std::vector<std::string>{"1"});
    host.Pump();
    EXPECT_EQ(got, (std::vector<std::string>{"1", "0"}));
}

TEST(ScriptedHost, UnknownRepliesPassThroughUnchanged) {
    Listening<ScriptedHost> l;
    // Replies are not interpreted: an empty one, stray blanks, a line break and non-ASCII bytes
    // must all reach the receiver byte for byte. With no delay given, the six fall due on the same
    // Pump.
    const std::vector<std::string> odd = {"", "2", "yes", " 1", "1\n", "\xe5\xa5\xbd"};
    for (const auto& r : odd)
        l.host.SendReply(r);
    l.host.Pump();
    EXPECT_EQ(l.replies, odd);
}

TEST(ScriptedHost, RecordsCallsInOrderWithResults) {
    ScriptedHost host;
    host.LoadBanner(true);
    host.LoadNative(false);
    host.OpenPolicy();
    host.MoreGame();
    EXPECT_EQ(host.CurPlatform(), "test");
    // Keyed by the bridge's method name, curPlatform, and not by the C++ name. It overrides the
    // default "test".
    host.SetResult("curPlatform", "oppo");
    EXPECT_EQ(host.CurPlatform(), "oppo");
    // An unknown method gives an empty string, yet the call is still recorded below.
    EXPECT_EQ(host.Call("noSuchMethod", "x"), "");
    EXPECT_FALSE(host.QuitRequested());
    host.ExitGame();
    EXPECT_TRUE(host.QuitRequested());
    host.OpenURL("https://example.com/policy");
    host.OpenStorePage("com.example.game");

    // Flags are recorded as the words true and false, a missing argument as "". OpenURL and
    // OpenStorePage do not appear here because they fill lists of their own.
    const std::vector<ScriptedHost::CallRecord> expected = {
        {"loadBanner", "true"}, {"loadNative", "false"}, {"openPolicy", ""},    {"moreGame", ""},
        {"curPlatform", ""},    {"curPlatform", ""},     {"noSuchMethod", "x"}, {"exitGame", ""},
    };
    EXPECT_EQ(host.Calls(), expected);
    EXPECT_EQ(host.OpenedUrls(), std::vector<std::string>{"https://example.com/policy"});
    EXPECT_EQ(host.OpenedStorePages(), std::vector<std::string>{"com.example.game"});
    EXPECT_EQ(host.PendingReplies(), 0u); // nothing scripted, nothing sent
}

TEST(ScriptedHost, RepliesWithoutReceiverAreDroppedWithAWarning) {
    ScriptedHost host;
    host.SendReply("1");
    // Capture starts after SendReply, so the warning has to come from Pump: the reply is given up
    // at delivery. It is not kept for a receiver set later, hence nothing is pending.
    LogCapture log;
    host.Pump();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "dropped"));
    EXPECT_EQ(host.PendingReplies(), 0u);
}

TEST(HostClock, OffsetShiftsNowAcrossDayBoundaries) {
    ScriptedHost host;
    host.SetNow(DateTime(2026, 2, 28, 23, 30, 0));
    EXPECT_EQ(host.Now(), DateTime(2026, 2, 28, 23, 30, 0));
    // 23:30 plus 45 minutes is 00:15 on the next day, and 2026 is no leap year, so February 28
    // rolls over to March 1.
    host.SetTimeOffsetMinutes(45);
    EXPECT_EQ(host.Now().ToString(), "2026-03-01 00:15:00");
    // Replaces the 45 minutes instead of adding to them, so the result is exactly one day before
    // the clock.
    host.SetTimeOffsetMinutes(-24 * 60);
    EXPECT_EQ(host.Now().ToString(), "2026-02-27 23:30:00");
    // Moves the clock underneath to March 1, 00:30; Now() still takes the day off.
    host.AdvanceSeconds(3600);
    EXPECT_EQ(host.Now().ToString(), "2026-02-28 00:30:00");
    EXPECT_EQ(host.GetClock().Now().ToString(), "2026-03-01 00:30:00"); // the clock itself

    // The offset belongs to the host and not to the clock, so minus one day survives the swap.
    host.SetClock(std::make_unique<engine::ManualClock>(DateTime(2030, 1, 1)));
    EXPECT_EQ(host.Now().ToString(), "2029-12-31 00:00:00");
}

TEST(DesktopHost, VideoRepliesOneAfterItsFramesAndZeroWhenClosed) {
    DesktopHost::Options opts;
    opts.videoFrames = 3;
    Listening<DesktopHost> l(opts, std::make_unique<engine::ManualClock>());
    l.host.LoadVideo(false);
    EXPECT_TRUE(l.host.IsVideoPlaying());
    l.host.LoadVideo(false); // a second request while it plays changes nothing
    // Three Pumps use up the video and the fourth sends the answer. They count from the first
    // request, since the second neither restarts the video nor adds a reply.
    for (int i = 0; i < 3; ++i)
        l.host.Pump();
    EXPECT_TRUE(l.replies.empty());
    EXPECT_FALSE(l.host.IsVideoPlaying());
    l.host.Pump();
    EXPECT_EQ(l.replies, std::vector<std::string>{"1"});

    l.host.LoadVideo(true);
    l.host.Pump();
    // Ends the video at once but only queues the "0", like any other reply.
    l.host.CloseVideo();
    EXPECT_FALSE(l.host.IsVideoPlaying());
    EXPECT_EQ(l.replies.size(), 1u);
    // More than the 4 Pumps a finished video needs, so a "1" that had survived the close would be
    // seen.
    for (int i = 0; i < 5; ++i)
        l.host.Pump();
    EXPECT_EQ(l.replies, (std::vector<std::string>{"1", "0"})); // and no late "1"
    l.host.CloseVideo();                                        // nothing playing: nothing sent
    l.host.Pump();
    EXPECT_EQ(l.replies.size(), 2u);
}

TEST(DesktopHost, OtherMethodsAndUrls) {
    DesktopHost::Options opts;
    opts.platform = "linux";
    DesktopHost host(opts, std::make_unique<engine::ManualClock>());
    EXPECT_EQ(host.CurPlatform(), "linux");
    LogCapture log;
    host.LoadBanner(true);
    host.OpenURL("https://example.com/a?b=c");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "open https://example.com/a?b=c"));
    // Neither address may be opened: the first is a local path outside the asset folder, the
    // second contains blanks. A refusal is reported in the log and the call returns normally.
    host.OpenURL("file:///etc/passwd");
    host.OpenURL("https://x.com/`touch /tmp/ff-pwned` ; rm");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "only http and https"));
    host.OpenStorePage("com.example.game; rm -rf ~");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "not a store product id"));
    host.Call("noSuchMethod");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no method \"noSuchMethod\""));
    host.ExitGame();
    EXPECT_TRUE(host.QuitRequested());
}

TEST(DesktopHost, UrlAndLocaleRules) {
    struct UrlCase {
        const char* url;
        bool ok;
    };
    const UrlCase urls[] = {
        {"https://example.com", true},
        {"HTTP://example.com/x", true},
        {"http://", true},
        {"ftp://example.com", false},
        {"javascript:alert(1)", false},
        {"https://a b", false},
        {"https://a\nb", false},
        {"", false},
        {"-https://a", false},
    };
    for (const auto& c : urls)
        EXPECT_EQ(DesktopHost::IsWebUrl(c.url), c.ok) << c.url;

    // Local pages: only .html files inside the designer-data folder.
    const std::string oldRoot = Resources::Root();
    // The root is shared by the whole process, so the old value is put back after the loop.
    // EXPECT_EQ does not leave the test when a row fails, so that line is still reached.
    Resources::SetRoot(FINFEAST_TEST_ASSETS);
    const std::string assets =
        std::filesystem::weakly_canonical(std::filesystem::absolute(FINFEAST_TEST_ASSETS)).string();
    struct PageCase {
        std::string url;
        bool ok;
    };
    // A page must exist, end in .html and lie below the root once its dots are resolved:
    // policy/../../README.html goes one level down and two up, which ends above the root.
    const PageCase pages[] = {
        {"file://" + assets + "/policy/index.html", true},
        {"FILE://" + assets + "/policy/index.html", true},
        {"file://" + assets + "/policy/missing.html", false},
        {"file://" + assets + "/settings.json", false},
        {"file://" + assets + "/policy/../../README.html", false},
        {"file:///etc/passwd", false},
        {"file://policy/index.html", false},
    };
    for (const auto& c : pages)
        EXPECT_EQ(DesktopHost::IsOwnPage(c.url), c.ok) << c.url;
    Resources::SetRoot(oldRoot);

    struct LocaleCase {
        const char* locale;
        const char* language;
    };
    // The part after a dot or an @ does not count, and a dash separates as well as an underscore.
    // For zh the region or script decides: TW and Hant give Traditional, CN and SG give
    // Simplified, and zh alone gives plain "Chinese".
    const LocaleCase locales[] = {
        {"zh_CN.UTF-8", "ChineseSimplified"},
        {"zh_TW.UTF-8", "ChineseTraditional"},
        {"zh-Hant-HK", "ChineseTraditional"},
        {"zh_SG", "ChineseSimplified"},
        {"zh", "Chinese"},
        {"en_US.UTF-8", "English"},
        {"fr_FR@euro", "French"},
        {"pt_BR", "Portuguese"},
        {"ru_RU.KOI8-R", "Russian"},
        {"th_TH", "Thai"},
        {"ar_EG", "Arabic"},
        {"C", "Unknown"},
        {"POSIX", "Unknown"},
        {"", "Unknown"},
        {"xx_YY", "Unknown"},
    };
    for (const auto& c : locales)
        EXPECT_EQ(DesktopHost::LanguageFromLocale(c.locale), c.language) << c.locale;

    DesktopHost::Options opts;
    opts.language = "ja_JP.UTF-8";
    // The option holds a locale name, which goes through the same mapping as the rows above.
    EXPECT_EQ(DesktopHost(opts).DeviceLanguage(), "Japanese");
}

TEST(HostCurrent, DefaultsToADesktopHostAndResetsWithTheScene) {
    // Drops any host an earlier test left behind, so Current() has to create its default.
    engine::StaticReset::ResetAll();
    Host& first = Host::Current();
    EXPECT_NE(dynamic_cast<DesktopHost*>(&first), nullptr);
    EXPECT_EQ(&Host::Current(), &first);

    ScriptedHost& scripted = Host::Install<ScriptedHost>();
    EXPECT_EQ(&Host::Current(), &scripted);
    scripted.SetTimeOffsetMinutes(10);
    // The reset removes the installed host, so the checks go back through Host::Current() and not
    // through the references taken earlier. The new host starts at offset 0, not at the 10 minutes
    // set above.
    engine::StaticReset::ResetAll();
    EXPECT_EQ(dynamic_cast<ScriptedHost*>(&Host::Current()), nullptr);
    EXPECT_EQ(Host::Current().TimeOffsetMinutes(), 0);
    engine::StaticReset::ResetAll();
}

} // namespace

/*
 * Drives the static Audio mixer by its public calls and checks handles, timing, volumes, pauses
 * and voice limits without a sound device. Time moves only when a test calls Audio::Update,
 * directly or through the fixture's Run. Audio's state is global, so the fixture resets it before
 * and after each test and registers the same small catalogue again. Tests about output install a
 * RecordingBackend and compare its list of call strings, where order matters as much as content.
 * Tests about bad input count or search the lines held by a LogCapture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"

using namespace engine;

namespace {

// Writes down every call in a compact form: "start <item> <volume>", "stop", "pause", ...
// each followed by the handle's number among those it has seen (1 for the first).
class RecordingBackend : public AudioBackend {
public:
    std::vector<std::string> calls;
    // Handles in order of first appearance; the position plus one is the number printed. Nothing
    // clears it, so a number stays with its handle even after the sound has stopped.
    std::vector<AudioHandle> seen;

    void Start(AudioHandle h, int itemIndex, float volume) override {
        calls.push_back("start " + Audio::GetItem(itemIndex).name + " " + Vol(volume) + " #" +
                        Id(h));
    }
    void Stop(AudioHandle h) override { calls.push_back("stop #" + Id(h)); }
    void SetVolume(AudioHandle h, float volume) override {
        calls.push_back("volume " + Vol(volume) + " #" + Id(h));
    }
    void Pause(AudioHandle h) override { calls.push_back("pause #" + Id(h)); }
    void Resume(AudioHandle h) override { calls.push_back("resume #" + Id(h)); }

private:
    // Looks the handle up and appends it when it is new, so the call changes state: the first
    // unseen handle makes the size 1 and returns "1". A handle first met in a stop or pause gets a
    // number too.
    std::string Id(AudioHandle h) {
        for (size_t i = 0; i < seen.size(); ++i)
            if (seen[i] == h) return std::to_string(i + 1);
        seen.push_back(h);
        return std::to_string(seen.size());
    }
    static std::string Vol(float v) {
        // Two decimals make volumes comparable as text, so 0.25 always reads "0.25". The buffer is
        // ample for volumes from 0 to 1, and snprintf would cut a longer number short instead of
        // overrunning.
        char buf[16];
        std::snprintf(buf, sizeof buf, "%.2f", v);
        return buf;
    }
};

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        Audio::Reset();
        Audio::RegisterCategory("Music_Master", 1);
        // The only category here with a parent. The tests of inherited pauses and chained volumes
        // depend on this link.
        Audio::RegisterCategory("Music", 1, "Music_Master");
        Audio::RegisterCategory("SFX", 1);
        Audio::RegisterCategory("Move", 1);
        // The values are name, category, length in seconds, whether it loops, and volume. Many
        // expected numbers below come from these, above all the 2 s of "Swim" and the 0.5 volume
        // of "Death_Impact".
        Audio::RegisterItem({"Music_Menu", "Music", 30, true, 1});
        Audio::RegisterItem({"UI_Tick", "SFX", 0.25f, false, 1});
        Audio::RegisterItem({"Death_Impact", "SFX", 1, false, 0.5f});
        Audio::RegisterItem({"Swim", "Move", 2, false, 1});
        Audio::RegisterItem({"Swim_Loop", "Move", 2, true, 1});
    }
    // Reset still talks to an installed backend, so the fixture owns the backends and
    // outlives it.
    void TearDown() override { Audio::Reset(); }
    // Two recorders, so that one can replace the other. As members they are destroyed after
    // TearDown has returned, when Audio no longer refers to them.
    RecordingBackend backend;
    RecordingBackend other;

    // Frames of a quarter second keep the sums exact.
    static void Run(float seconds, float dt = 0.25f) {
        // The small margin keeps rounding in t from adding an extra step. Run(0.5f) makes two
        // updates, at t = 0 and 0.25; a time that is no multiple of dt is rounded up to a whole
        // step.
        for (float t = 0; t < seconds - 1e-4f; t += dt)
            Audio::Update(dt);
    }
};

TEST_F(AudioTest, OneShotStopsPlayingOnceItsLengthHasElapsed) {
    struct Case {
        float played;
        bool stillPlaying;
    };
    // "Swim" lasts 2 s; updates come in 0.25 s steps so the sums are exact.
    const Case cases[] = {{0, true}, {1.75f, true}, {2, false}, {10, false}};
    for (const Case& c : cases) {
        // Ends the instance left over from the previous case. Without it the check by name further
        // down could be answered by that older instance instead of h.
        Audio::Stop("Swim");
        AudioHandle h = Audio::Play("Swim");
        ASSERT_TRUE(h.valid());
        // 1.75 s takes seven updates and leaves the sound playing; the eighth brings it to exactly
        // 2 s, which already counts as finished.
        for (float t = 0; t < c.played; t += 0.25f)
            Audio::Update(0.25f);
        EXPECT_EQ(Audio::IsPlaying(h), c.stillPlaying) << c.played;
        EXPECT_EQ(Audio::IsPlaying("Swim"), c.stillPlaying) << c.played;
    }
}

TEST_F(AudioTest, OneShotOfZeroLengthEndsInTheNextUpdate) {
    Audio::RegisterItem({"Blip", "SFX", 0, false, 1});
    // Play hands out a live handle even for a length of 0, because the end of a sound is decided
    // in Update and not in Play.
    AudioHandle h = Audio::Play("Blip");
    EXPECT_TRUE(Audio::IsPlaying(h)); // until the frame loop updates
    Audio::Update(1.0f / 60);
    EXPECT_FALSE(Audio::IsPlaying(h));
}

TEST_F(AudioTest, LoopKeepsPlayingAndEveryPlayIsItsOwnInstance) {
    AudioHandle a = Audio::Play("Music_Menu");
    Run(100, 0.5f);
    EXPECT_TRUE(Audio::IsPlaying(a));
    // The time of a loop is the total since it started, not the position within the 30 s item,
    // which would be 10 here.
    EXPECT_FLOAT_EQ(Audio::GetTime(a), 100);
    AudioHandle b = Audio::Play("Music_Menu");
    EXPECT_NE(a, b);
    EXPECT_EQ(Audio::PlayingCount(), 2);
    Audio::Stop("Music_Menu"); // by name: every instance
    EXPECT_FALSE(Audio::IsPlaying(a));
    EXPECT_FALSE(Audio::IsPlaying(b));
    EXPECT_EQ(Audio::PlayingCount(), 0);
}

TEST_F(AudioTest, PausedCategoryKeepsItsPlaceAndOthersRunOn) {
    AudioHandle swim = Audio::Play("Swim");
    AudioHandle music = Audio::Play("Music_Menu");
    Run(0.5f);
    Audio::PauseCategory("Move");
    EXPECT_TRUE(Audio::IsCategoryPaused("Move"));
    Run(5); // far past the 2 s of "Swim"
    EXPECT_TRUE(Audio::IsPlaying(swim));
    EXPECT_NEAR(Audio::GetTime(swim), 0.5f, 1e-4f);
    // 0.5 s before the pause plus 5 s during it: pausing "Move" must not hold back a sound in
    // another category.
    EXPECT_NEAR(Audio::GetTime(music), 5.5f, 1e-3f);

    AudioHandle late = Audio::Play("Swim_Loop"); // into a paused category: waits too
    Run(1);
    EXPECT_FLOAT_EQ(Audio::GetTime(late), 0);

    Audio::UnpauseCategory("Move");
    // Resumes from 0.5 s, so 1.25 s more gives 1.75 s and the sound is still alive. The next
    // quarter second reaches 2 s and ends it.
    Run(1.25f);
    EXPECT_TRUE(Audio::IsPlaying(swim));
    EXPECT_NEAR(Audio::GetTime(swim), 1.75f, 1e-4f);
    Run(0.25f);
    EXPECT_FALSE(Audio::IsPlaying(swim));
    EXPECT_TRUE(Audio::IsPlaying(late));
}

TEST_F(AudioTest, PausingAParentCategoryPausesItsChildren) {
    AudioHandle music = Audio::Play("Music_Menu");
    Audio::PauseCategory("Music_Master");
    Run(1);
    EXPECT_FLOAT_EQ(Audio::GetTime(music), 0);
    // A sound can therefore be held while its own category reports no pause; the parent has to be
    // asked as well.
    EXPECT_FALSE(Audio::IsCategoryPaused("Music")); // its own flag is untouched
    Audio::UnpauseCategory("Music_Master");
    Run(1);
    EXPECT_NEAR(Audio::GetTime(music), 1, 1e-4f);
}

TEST_F(AudioTest, EffectiveVolumeIsItemTimesHandleTimesCategoryChain) {
    struct Case {
        float master, music, handle, expected;
    };
    // Each factor is clamped to 0..1 before multiplying: a master of 2 counts as 1, a music volume
    // of -3 as 0, NAN as 0, and a handle volume of 1.5 as 1, which leaves 0.8. Unclamped, 0.8
    // times 1.5 would give 1.2.
    const Case cases[] = {
        {1, 1, 1, 1},  {0.5f, 1, 1, 0.5f}, {0.5f, 0.5f, 0.5f, 0.125f}, {0, 1, 1, 0}, {2, 1, 1, 1},
        {1, -3, 1, 0}, {1, 1, NAN, 0},     {1, 0.8f, 1.5f, 0.8f},
    };
    AudioHandle h = Audio::Play("Music_Menu");
    for (const Case& c : cases) {
        Audio::SetCategoryVolume("Music_Master", c.master);
        Audio::SetCategoryVolume("Music", c.music);
        Audio::SetVolume(h, c.handle);
        EXPECT_FLOAT_EQ(Audio::GetEffectiveVolume(h), c.expected)
            << c.master << " " << c.music << " " << c.handle;
    }
    // Clamped values are what the getters report.
    Audio::SetCategoryVolume("Music", 7);
    EXPECT_FLOAT_EQ(Audio::GetCategoryVolume("Music"), 1);
    Audio::SetVolume(h, -1);
    EXPECT_FLOAT_EQ(Audio::GetVolume(h), 0);
    // The item's own volume is part of it.
    AudioHandle hit = Audio::Play("Death_Impact");
    // Set after Play on purpose: the change must reach a sound that is already running. 0.5 of the
    // item times 0.5 of the category gives 0.25.
    Audio::SetCategoryVolume("SFX", 0.5f);
    EXPECT_FLOAT_EQ(Audio::GetEffectiveVolume(hit), 0.25f);
}

TEST_F(AudioTest, StaleHandlesDoNothingEvenWhenTheirSlotIsReused) {
    AudioHandle old = Audio::Play("UI_Tick");
    Audio::Stop(old);
    // Refill the pool so the freed slot is certainly taken by someone else.
    std::vector<AudioHandle> others;
    // Loops are used because a full pool does not cut them, so all the handles collected here stay
    // alive for the checks below.
    for (int i = 0; i < Audio::kMaxInstances; ++i)
        others.push_back(Audio::Play("Music_Menu"));
    for (AudioHandle h : others)
        ASSERT_NE(h, old);
    EXPECT_FALSE(Audio::IsPlaying(old));
    // If a handle were matched by slot alone, this would turn down the new occupant, and the Stop
    // after it would lower the count. Both are checked below.
    Audio::SetVolume(old, 0.1f);
    Audio::Stop(old);
    EXPECT_EQ(Audio::PlayingCount(), Audio::kMaxInstances);
    for (AudioHandle h : others)
        EXPECT_FLOAT_EQ(Audio::GetVolume(h), 1);
    // Getters answer 0 for a handle that no longer refers to a sound.
    EXPECT_FLOAT_EQ(Audio::GetVolume(old), 0);
    EXPECT_FLOAT_EQ(Audio::GetTime(old), 0);

    AudioHandle none;
    EXPECT_FALSE(none.valid());
    EXPECT_FALSE(Audio::IsPlaying(none));
    Audio::Stop(none);
    EXPECT_EQ(Audio::PlayingCount(), Audio::kMaxInstances);
}

TEST_F(AudioTest, UnknownNamesWarnOnceAndChangeNothing) {
    LogCapture capture;
    Audio::SetBackend(&backend);
    // Repeats each wrong name through several calls, so the single warning expected at the end has
    // to hold across different calls as well as across repeats.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Audio::Play("Music_Menuu").valid());
        EXPECT_FALSE(Audio::IsPlaying("Music_Menuu"));
        Audio::Stop("Music_Menuu");
        Audio::PauseCategory("Moov");
        Audio::SetCategoryVolume("Moov", 0);
        // An unknown category reads as full volume, and the attempt to set it to 0 just before
        // must not have created it.
        EXPECT_FLOAT_EQ(Audio::GetCategoryVolume("Moov"), 1);
    }
    EXPECT_EQ(Audio::PlayingCount(), 0);
    EXPECT_TRUE(backend.calls.empty());
    int item = 0, category = 0;
    for (const auto& line : capture.Lines()) {
        // Adds a bool, so the sum is the number of captured lines containing the text.
        item += line.text.find("unknown item 'Music_Menuu'") != std::string::npos;
        category += line.text.find("unknown category 'Moov'") != std::string::npos;
    }
    EXPECT_EQ(item, 1);
    EXPECT_EQ(category, 1);
}

TEST_F(AudioTest, FullPoolCutsTheOldestOneShotButNeverALoop) {
    LogCapture capture;
    AudioHandle loop = Audio::Play("Music_Menu");
    // The loop started earlier than this one-shot, so "oldest" must be judged among one-shots
    // only; otherwise the music would be cut.
    AudioHandle first = Audio::Play("UI_Tick");
    AudioHandle second = Audio::Play("UI_Tick");
    while (Audio::PlayingCount() < Audio::kMaxInstances)
        Audio::Play("Swim_Loop");
    AudioHandle extra = Audio::Play("Death_Impact");
    EXPECT_TRUE(extra.valid());
    EXPECT_TRUE(Audio::IsPlaying(loop));
    EXPECT_FALSE(Audio::IsPlaying(first));
    EXPECT_TRUE(Audio::IsPlaying(second));
    EXPECT_EQ(Audio::PlayingCount(), Audio::kMaxInstances);

    // Frees the last two voices held by one-shots, and two loops take them. With nothing left to
    // cut, Play must refuse with an invalid handle.
    Audio::Stop(second);
    Audio::Stop(extra);
    Audio::Play("Swim_Loop");
    Audio::Play("Swim_Loop"); // every voice loops now
    ASSERT_EQ(Audio::PlayingCount(), Audio::kMaxInstances);
    EXPECT_FALSE(Audio::Play("UI_Tick").valid());
    EXPECT_FALSE(Audio::Play("UI_Tick").valid());
    EXPECT_TRUE(Audio::IsPlaying(loop));
    int warnings = 0;
    for (const auto& line : capture.Lines())
        warnings += line.text.find("every voice is a loop") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

TEST_F(AudioTest, BackendHearsOfEveryChange) {
    Audio::SetBackend(&backend);
    AudioHandle music = Audio::Play("Music_Menu");
    AudioHandle swim = Audio::Play("Swim");
    Audio::SetVolume(music, 0.5f);
    Audio::SetVolume(music, 0.5f); // no change, no call
    Audio::SetCategoryVolume("Music_Master", 0.5f);
    Audio::PauseCategory("Move");
    Audio::PauseCategory("Move");
    Audio::Play("Swim_Loop"); // starts paused
    Audio::UnpauseCategory("Move");
    // Nothing was updated while "Move" was paused, so "Swim" needs its full 2 s here. Its stop
    // comes from Update, ahead of the explicit one for the music.
    Run(2); // "Swim" runs out
    Audio::Stop(music);
    EXPECT_FALSE(Audio::IsPlaying(swim));
    // Volumes arrive as the effective product: 0.50 from the handle, then 0.25 once the master is
    // halved too. A sound started in a paused category is reported as a start followed by a pause.
    EXPECT_EQ(backend.calls, (std::vector<std::string>{
                                 "start Music_Menu 1.00 #1",
                                 "start Swim 1.00 #2",
                                 "volume 0.50 #1",
                                 "volume 0.25 #1",
                                 "pause #2",
                                 "start Swim_Loop 1.00 #3",
                                 "pause #3",
                                 "resume #2",
                                 "resume #3",
                                 "stop #2",
                                 "stop #1",
                             }));
}

TEST_F(AudioTest, SwappedBackendTakesOverWhatIsPlaying) {
    Audio::Play("Music_Menu"); // before any device
    Audio::PauseCategory("Move");
    Audio::Play("Swim_Loop");
    RecordingBackend& first = backend;
    RecordingBackend& second = other;
    Audio::SetBackend(&first);
    EXPECT_EQ(first.calls, (std::vector<std::string>{"start Music_Menu 1.00 #1",
                                                     "start Swim_Loop 1.00 #2", "pause #2"}));
    Audio::SetBackend(&second);
    // Three calls to take over the sounds plus one stop for each of the two. The old backend is
    // silenced while the sounds live on in Audio and are started on the new one.
    EXPECT_EQ(first.calls.size(), 5u);
    EXPECT_EQ(first.calls[3], "stop #1");
    EXPECT_EQ(first.calls[4], "stop #2");
    EXPECT_EQ(second.calls.size(), 3u);
    Audio::SetBackend(nullptr);
    EXPECT_EQ(second.calls.size(), 5u);
    EXPECT_EQ(Audio::PlayingCount(), 2); // no device still tracks everything
}

TEST_F(AudioTest, StaticResetForgetsItemsInstancesAndBackend) {
    LogCapture quiet;
    Audio::SetBackend(&backend);
    AudioHandle h = Audio::Play("Music_Menu");
    StaticReset::ResetAll();
    // The running sound must be stopped on the backend before the backend is forgotten, or the
    // device would keep playing it.
    EXPECT_EQ(backend.calls.back(), "stop #1");
    EXPECT_FALSE(Audio::IsPlaying(h));
    EXPECT_EQ(Audio::PlayingCount(), 0);
    EXPECT_EQ(Audio::FindItem("Music_Menu"), -1);
    EXPECT_EQ(Audio::ItemCount(), 0);
    // Items registered afresh work, and the dropped backend hears nothing more.
    size_t before = backend.calls.size();
    Audio::RegisterItem({"UI_Tick", "SFX", 0.25f, false, 1});
    EXPECT_TRUE(Audio::Play("UI_Tick").valid());
    EXPECT_EQ(backend.calls.size(), before);
}

TEST_F(AudioTest, RegistrationKeepsTheFirstAndRepairsBadData) {
    LogCapture capture;
    // A duplicate name returns the index of the first registration and discards the new data, so
    // "UI_Tick" stays a one-shot.
    EXPECT_EQ(Audio::RegisterItem({"UI_Tick", "Music", 9, true, 1}), Audio::FindItem("UI_Tick"));
    EXPECT_FALSE(Audio::GetItem(Audio::FindItem("UI_Tick")).loop);
    int idx = Audio::RegisterItem({"Ambience", "World", 5, true, 3});
    EXPECT_FLOAT_EQ(Audio::GetItem(idx).volume, 1);
    EXPECT_FLOAT_EQ(Audio::GetCategoryVolume("World"), 1); // made on the fly
    // A NAN length is stored as 0. Elapsed time compared with NAN is always false, so it could not
    // serve as an end time.
    int broken = Audio::RegisterItem({"Broken", "SFX", NAN, false, 1});
    EXPECT_FLOAT_EQ(Audio::GetItem(broken).length, 0);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "'UI_Tick' registered twice"));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "unknown category 'World'"));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "'Broken' has a bad length"));
}

} // namespace

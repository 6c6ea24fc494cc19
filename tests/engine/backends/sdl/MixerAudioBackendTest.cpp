/*
 * Checks that sounds started through the static Audio layer end up on real SDL_mixer channels with
 * the right volume, pause state and lifetime. Audio calls go in at the top, the backend's
 * ChannelOf turns a handle into a channel number, and Mix_ queries read the result straight from
 * the mixer. Audio and the mixer are shared by the whole process, so the fixture sets both up
 * before each test and takes them down after it.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>

#include "engine/audio/Audio.h"
#include "engine/backends/sdl/MixerAudioBackend.h"

using namespace engine;

namespace {

// The mixer on SDL's silent "dummy" driver: real channels, no sound card needed.
class MixerAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads this variable when audio is opened, so it must be set before Open; the 1
        // replaces a value already in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Audio::Reset();
        Audio::RegisterCategory("SFX_Master", 1);
        Audio::RegisterCategory("Music", 1);
        // SFX hangs under SFX_Master, so the tests can act on Bite through the parent alone.
        Audio::RegisterCategory("SFX", 1, "SFX_Master");
        music = Audio::RegisterItem({"Music_Menu", "Music", 20, true, 0.5f});
        bite = Audio::RegisterItem({"Bite", "SFX", 20, true, 1.0f});
        std::string error;
        ASSERT_TRUE(backend.Open(error)) << error;
        SoundLayer tone;
        tone.duration = 0.1f;
        const SoundRecipe recipe{{tone}, 0, 0.3f};
        // Sounds are keyed by the ids RegisterItem returned, so registration has to come first.
        backend.SetSound(music, recipe, 20, true, "Music_Menu");
        backend.SetSound(bite, recipe, 20, true, "Bite");
        Audio::SetBackend(&backend);
    }
    void TearDown() override {
        // Detach before closing, so that Audio no longer refers to the backend once its device is
        // gone.
        Audio::SetBackend(nullptr);
        backend.Close();
        Audio::Reset();
    }
    // Passing -1 as the volume reads it without changing it. The handle must be on a channel: a
    // channel of -1 would give the average over all of them.
    int Volume(AudioHandle h) { return Mix_Volume(backend.ChannelOf(h), -1); }

    MixerAudioBackend backend;
    int music = -1, bite = -1;
};

TEST_F(MixerAudioBackendTest, InstancesPlayOnChannelsAtTheirEffectiveVolume) {
    const AudioHandle m = Audio::Play("Music_Menu");
    const AudioHandle b = Audio::Play("Bite");
    ASSERT_GE(backend.ChannelOf(m), 0);
    ASSERT_GE(backend.ChannelOf(b), 0);
    EXPECT_NE(backend.ChannelOf(m), backend.ChannelOf(b));
    EXPECT_TRUE(Mix_Playing(backend.ChannelOf(m)));
    EXPECT_EQ(Volume(m), MIX_MAX_VOLUME / 2); // the item's own 0.5

    Audio::SetCategoryVolume("SFX_Master", 0.25f); // the parent scales its children
    // With MIX_MAX_VOLUME at 128, 1.0 * 0.25 gives 32; the music keeps its 64 because its category
    // has no such parent.
    EXPECT_EQ(Volume(b), MIX_MAX_VOLUME / 4);
    EXPECT_EQ(Volume(m), MIX_MAX_VOLUME / 2);
    Audio::SetVolume(b, 0.5f);
    // The instance's own volume multiplies with the category's: 0.5 * 0.25 * 128 = 16.
    EXPECT_EQ(Volume(b), MIX_MAX_VOLUME / 8);
}

TEST_F(MixerAudioBackendTest, PausingACategoryPausesItsChannelsOnly) {
    const AudioHandle m = Audio::Play("Music_Menu");
    const AudioHandle b = Audio::Play("Bite");
    Audio::PauseCategory("SFX_Master");
    EXPECT_TRUE(Mix_Paused(backend.ChannelOf(b)));
    EXPECT_FALSE(Mix_Paused(backend.ChannelOf(m)));
    // A sound started in a paused category starts paused.
    const AudioHandle b2 = Audio::Play("Bite");
    EXPECT_TRUE(Mix_Paused(backend.ChannelOf(b2)));
    Audio::UnpauseCategory("SFX_Master");
    EXPECT_FALSE(Mix_Paused(backend.ChannelOf(b)));
    EXPECT_FALSE(Mix_Paused(backend.ChannelOf(b2)));
}

TEST_F(MixerAudioBackendTest, StoppingFreesTheChannelAndALateStopSparesItsNewOwner) {
    const AudioHandle first = Audio::Play("Bite");
    const int ch = backend.ChannelOf(first);
    Audio::Stop(first);
    EXPECT_EQ(backend.ChannelOf(first), -1);
    EXPECT_FALSE(Mix_Playing(ch));

    // The device ends a sound before Audio hears of it; the free channel goes to the next
    // instance, and the old instance's stop must not cut the new one.
    const AudioHandle older{1000}, newer{1001};
    backend.Start(older, bite, 1);
    const int shared = backend.ChannelOf(older);
    // Halting through the mixer skips the backend's Stop, as when a sound runs out by itself.
    Mix_HaltChannel(shared);
    backend.Start(newer, bite, 1);
    ASSERT_EQ(backend.ChannelOf(newer), shared);
    backend.Stop(older);
    EXPECT_TRUE(Mix_Playing(shared));
    backend.Stop(newer);
}

TEST_F(MixerAudioBackendTest, ABackendInstalledLatePicksUpWhatIsPlaying) {
    // Audio keeps track of the instance while no backend is set, then hands it over together with
    // its pause state.
    Audio::SetBackend(nullptr);
    const AudioHandle m = Audio::Play("Music_Menu");
    Audio::PauseCategory("Music");
    Audio::SetBackend(&backend);
    ASSERT_GE(backend.ChannelOf(m), 0);
    EXPECT_TRUE(Mix_Paused(backend.ChannelOf(m)));
    Audio::SetBackend(nullptr); // uninstalling stops its channels
    EXPECT_EQ(backend.ChannelOf(m), -1);
    // Channel -1 counts all playing channels, and a paused one still counts as playing, so 0 means
    // the music was really halted.
    EXPECT_EQ(Mix_Playing(-1), 0);
}

} // namespace

/*
 * Covers the small components that pass an animation event or button click on to particles, sounds
 * or other components. Most tests call them by operation name through SendMessage, or let an
 * animation clip fire the event, since that is how they are reached in use. What arrives is read
 * from the particle systems, from the audio playing count, or from a list that test receivers
 * append to. SetUp registers the sound items, so the components can play them by name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "game/effects/AnimationEventRelay.h"
#include "game/effects/AnimationResponder.h"
#include "game/effects/EffectsTestSupport.h"
#include "game/effects/OnEnableAudio.h"
#include "game/effects/PlayParticleEffect.h"
#include "game/effects/PlayUIAudio.h"

using effects_test::EffectsSceneTest;
using engine::Audio;

namespace {

class RelaysTest : public EffectsSceneTest {
protected:
    void SetUp() override {
        // The category comes first because the items below refer to it by name.
        Audio::RegisterCategory("SFX", 1);
        for (const char* item : {"Jaw_Generic", "Spooky_Tank", "UI_Tick"})
            Audio::RegisterItem({item, "SFX", 5, false, 1});
    }
    engine::ParticleSystem* MakeEffect(const std::string& name) {
        auto* ps = Make(name)->AddComponent<engine::ParticleSystem>();
        // Stopped at once, so that an effect found playing later was started by the component
        // under test.
        ps->Stop();
        return ps;
    }
};

// Records the operations it is asked for.
class Receiver : public engine::Component {
public:
    // The lambdas keep the caller's pointer, so the list has to outlive each call made to them.
    explicit Receiver(std::vector<std::string>* log) {
        RegisterInvokable("Bite", [log] { log->push_back("Bite"); });
        RegisterInvokable("Spit", [log] { log->push_back("Spit"); });
    }
};
// Answers the same "Bite" with a different text, so the list shows whether a second component on
// the same object was reached, and in what order.
class OtherReceiver : public engine::Component {
public:
    explicit OtherReceiver(std::vector<std::string>* log) {
        RegisterInvokable("Bite", [log] { log->push_back("Bite again"); });
    }
};

TEST_F(RelaysTest, ParticleEffectsPlayAndStopByObjectName) {
    engine::ParticleSystem* bubbles = MakeEffect("Bubbles");
    engine::ParticleSystem* bubbles2 = MakeEffect("Bubbles");
    engine::ParticleSystem* sparks = MakeEffect("Sparks");
    auto* p = Make("Effects")->AddComponent<game::PlayParticleEffect>();
    // Two targets share a name, with another between them, so the search must not stop at the
    // first match.
    p->targets = {bubbles, sparks, bubbles2};

    // Through the names animation events and buttons use.
    p->SendMessage("PlayEffect", "Bubbles");
    EXPECT_TRUE(bubbles->isPlaying());
    EXPECT_TRUE(bubbles2->isPlaying());
    EXPECT_FALSE(sparks->isPlaying());
    p->SendMessage("StopEffect", "Bubbles");
    EXPECT_TRUE(bubbles->isStopped());
    EXPECT_TRUE(bubbles2->isStopped());

    p->SendMessage("PlayAll");
    EXPECT_TRUE(bubbles->isPlaying() && bubbles2->isPlaying() && sparks->isPlaying());
    scene.Destroy(&sparks->gameObject());
    // The destroyed object only disappears once a frame has run, so the StopAll below really meets
    // a missing target.
    Frame();
    p->SendMessage("StopAll"); // a destroyed target is skipped
    EXPECT_TRUE(bubbles->isStopped() && bubbles2->isStopped());
    // A name that matches no target only has to return without doing anything.
    p->PlayEffect("Nobody");
}

TEST_F(RelaysTest, RelayForwardsAnAnimationEventToEveryHandlerOfTheReceiver) {
    std::vector<std::string> calls;
    engine::GameObject* fish = Make("Fish");
    fish->AddComponent<Receiver>(&calls);
    fish->AddComponent<OtherReceiver>(&calls);
    engine::GameObject* model = Make("Model", fish);
    auto* relay = model->AddComponent<game::AnimationEventRelay>();
    // The receiver is set explicitly. The relay sits on the animated model while the handlers sit
    // on its parent.
    relay->reciever = fish;

    // Fired by the model's own animation, as the designers wire it.
    auto clip = engine::AnimationClip::Builder("Chomp")
                    .Length(0.2f)
                    .Event(0.1f, "AnimationEvent", "Bite")
                    .Event(0.15f, "AnimationEvent", "Spit")
                    .Build();
    auto* anim = model->AddComponent<engine::Animator>();
    anim->controller = engine::AnimatorController::Builder().State("Chomp", clip).Build();
    // 12 frames of 1/60 s make 0.2 s, one pass of the clip, so the events at 0.1 and 0.15 s each
    // fire once. Bite gives two entries, in the order the components were added.
    Frames(12);
    EXPECT_EQ(calls, (std::vector<std::string>{"Bite", "Bite again", "Spit"}));
}

TEST_F(RelaysTest, RelayReportsAnEventNobodyHandles) {
    std::vector<std::string> calls;
    engine::GameObject* fish = Make("Fish");
    fish->AddComponent<Receiver>(&calls);
    auto* relay = Make("Model", fish)->AddComponent<game::AnimationEventRelay>();
    engine::LogCapture log;
    // Without a receiver the relay returns false instead of failing, and this accounts for the
    // first of the two log lines.
    EXPECT_FALSE(relay->AnimationEvent("Bite")) << "no receiver set";
    relay->reciever = fish;
    EXPECT_FALSE(relay->AnimationEvent("Wiggle"));
    // ASSERT, because the checks below read the second line. That line must name both the event
    // and the receiver, so the broken wiring can be found.
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[1].level, engine::LogLevel::Error);
    EXPECT_NE(log.Lines()[1].text.find("Wiggle"), std::string::npos);
    EXPECT_NE(log.Lines()[1].text.find("Fish"), std::string::npos);
    EXPECT_TRUE(calls.empty());
}

TEST_F(RelaysTest, ResponderAndUIAudioPlayTheirItems) {
    auto* responder = Make("Jaw")->AddComponent<game::AnimationResponder>();
    responder->SendMessage("PlayEnemySnapAudio");
    // Checked before any other sound starts, so a count of 0 really means silence.
    EXPECT_EQ(Audio::PlayingCount(), 0) << "enemies snap silently";
    responder->SendMessage("PlaySnapAudio");
    EXPECT_TRUE(Audio::IsPlaying("Jaw_Generic"));

    auto* ui = Make("Button")->AddComponent<game::PlayUIAudio>();
    ui->SendMessage("PlayClip", "UI_Tick");
    EXPECT_TRUE(Audio::IsPlaying("UI_Tick"));
    // The jaw sound is still playing, so the second item adds to it rather than replacing it.
    EXPECT_EQ(Audio::PlayingCount(), 2);
}

TEST_F(RelaysTest, OnEnableAudioPlaysEachTimeItsObjectIsShown) {
    engine::GameObject* tank = Make("Tank");
    tank->SetActive(false);
    // Added while the tank is hidden, so nothing plays until it is first shown.
    tank->AddComponent<game::OnEnableAudio>();
    EXPECT_FALSE(Audio::IsPlaying("Spooky_Tank"));
    for (int shown = 1; shown <= 3; ++shown) {
        tank->SetActive(true);
        // No frames run here, so no sound can finish and the count equals the number of times the
        // tank was shown. Hiding it does not stop what is playing, as the last check confirms.
        EXPECT_EQ(Audio::PlayingCount(), shown);
        tank->SetActive(false);
    }
    EXPECT_TRUE(Audio::IsPlaying("Spooky_Tank"));
}

} // namespace

/*
 * Runs an Animator through whole scene frames and checks what it writes, which events it fires and
 * which state it ends in. The fixture builds a panel with a child and a grandchild and puts the
 * animator and an event recorder on the panel. A typical test assigns a controller, steps the
 * scene, then reads transforms, recorded calls or the state info. Behaviour with many variants is
 * written as case tables. Tests about warnings open a LogCapture before the steps that cause them
 * and count matching lines, since a mistake repeated every frame should be reported once.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationProperties.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

using ClipPtr = std::shared_ptr<const AnimationClip>;
using ControllerPtr = std::shared_ptr<const AnimatorController>;

// Records the named operations animation events call on it. "Hide" switches its object
// off the way a panel's end-of-animation call does; "Jump" makes the animator change state
// from inside an event.
class EventLog : public Component {
public:
    // Animation events find these by their function name. The lambdas copy the name pointer
    // because the loop variable is gone by the time they run; the string literals it points to
    // live as long as the program.
    EventLog() {
        for (const char* name : {"Start", "Mid", "End", "Tick", "Late"})
            RegisterInvokable(name, [this, name] { calls.emplace_back(name); });
        RegisterInvokable(
            "Say", [this](std::string_view text) { calls.push_back("Say:" + std::string(text)); });
        // This switches the object off while the animator is still in the middle of firing events,
        // which is the situation the tests with "Hide" are after.
        RegisterInvokable("Hide", [this] {
            calls.emplace_back("Hide");
            gameObject().SetActive(false);
        });
        RegisterInvokable("Jump", [this] {
            calls.emplace_back("Jump");
            // Without a target the call is recorded and nothing else happens.
            if (jumpTo.empty()) return;
            // Has to be read during the call: once the pass is over CurrentEvent is null again. A
            // recorded -1 means there was no current event, as clip event times start at 0.
            const AnimationClip::AnimationEvent* e = Animator::CurrentEvent();
            lastJumpEventTime = e ? e->time : -1;
            GetComponent<Animator>()->Play(jumpTo);
        });
    }
    std::vector<std::string> calls;
    std::string jumpTo;
    float lastJumpEventTime = -1;
};

// Receives a custom animated property, like a UI module's opacity.
class Fader : public Component {
public:
    // Starts outside the 0 to 1 range of the test curves, so an untouched value cannot pass for a
    // written one.
    float alpha = -1;
};

// The initializer of this constant does the registering, so the property is known before a test
// body binds a track to it. The variable itself is not read.
const bool g_faderProperty =
    AnimationProperties::Register("Fader.alpha", [](GameObject& g, float v) {
        // Objects without a Fader are skipped.
        if (Fader* f = g.GetComponent<Fader>()) f->alpha = v;
    });

// Passes events to the builder in the given order, which decides the order of events that share a
// time. The length is set explicitly, so it does not depend on the last event.
ClipPtr ClipWithEvents(const char* name, float length, bool loop,
                       std::vector<std::pair<float, const char*>> events) {
    AnimationClip::Builder b(name);
    b.Length(length).Loop(loop);
    for (auto& [t, fn] : events)
        b.Event(t, fn);
    return b.Build();
}

class AnimatorTest : public ::testing::Test {
public: // the case tables reach into the fixture
    // Googletest makes a new fixture for each test, so the scene and everything created in it
    // start fresh. The pointers below refer to objects made by this scene.
    Scene scene;
    GameObject* root = nullptr;
    GameObject* body = nullptr;
    GameObject* fin = nullptr;
    EventLog* log = nullptr;
    Animator* anim = nullptr;

    // Track paths are relative to the animator's object: "" is the panel itself, "Body" its child
    // and "Body/Fin" the grandchild. The recorder sits on the same object as the animator, where
    // the events are delivered.
    void SetUp() override {
        root = scene.CreateGameObject("panel");
        body = scene.CreateGameObject("Body", root);
        fin = scene.CreateGameObject("Fin", body);
        log = root->AddComponent<EventLog>();
        anim = root->AddComponent<Animator>();
    }

    // One frame of dt seconds of unscaled time.
    void Step(float dt) { scene.Step(dt); }
    // Runs n separate frames rather than one of n * dt. Tests that must land exactly on a time use
    // steps such as 0.125 or 0.25, which add up without rounding error; 0.1 and 1/60 do not.
    void Steps(int n, float dt) {
        for (int i = 0; i < n; ++i)
            Step(dt);
    }
    // Copies the name, so that the result does not depend on the temporary state info.
    std::string State() const { return std::string(anim->GetCurrentAnimatorStateInfo().name); }
};

// --- tracks -----------------------------------------------------------------------------

struct TrackCase {
    const char* label;
    const char* path;
    const char* property;
    Curve curve;
    // A fraction of the 2 s clip, not seconds: 0.25 samples the curve at 0.5 s.
    float normalizedTime;
    float expected;
    // Takes the fixture as an argument because the cases are made before a fixture exists.
    std::function<float(AnimatorTest&)> read;
};

class AnimatorTrackTest : public AnimatorTest, public ::testing::WithParamInterface<TrackCase> {};

// No frame is stepped after Play, so the value has to be written inside the Play call itself.
TEST_P(AnimatorTrackTest, PlayWritesTheTrackValueAtOnce) {
    const TrackCase& c = GetParam();
    // Added for every case, though just the registered property needs it as a target.
    body->AddComponent<Fader>();
    ClipPtr clip =
        AnimationClip::Builder("clip").Length(2).Track(c.path, c.property, c.curve).Build();
    anim->controller = AnimatorController::Builder().State("S", clip).Build();
    anim->Play("S", 0, c.normalizedTime);
    EXPECT_NEAR(c.read(*this), c.expected, 1e-4f) << c.label;
}

const Curve kRamp = Curve::Linear(0, 0, 2, 10); // 5 per second over the 2 s clip

// On the ramp, normalized time 0.25 is 0.5 s and gives 0.5 * 5 = 2.5, and 0.1 is 0.2 s and gives
// 1. The last two cases sample at 0.2 s and 1.8 s, outside the keys at 0.5 and 1.5, and expect the
// nearest key's value instead of an extrapolated one.
INSTANTIATE_TEST_SUITE_P(
    Properties, AnimatorTrackTest,
    ::testing::Values(
        TrackCase{"own x", "", "localPosition.x", kRamp, 0.5f, 5,
                  [](AnimatorTest& t) { return t.root->transform().localPosition().x; }},
        TrackCase{"child y", "Body", "localPosition.y", kRamp, 0.25f, 2.5f,
                  [](AnimatorTest& t) { return t.body->transform().localPosition().y; }},
        TrackCase{"grandchild z", "Body/Fin", "localPosition.z", kRamp, 1, 10,
                  [](AnimatorTest& t) { return t.fin->transform().localPosition().z; }},
        TrackCase{"uniform scale", "Body", "localScale", kRamp, 0.1f, 1,
                  [](AnimatorTest& t) { return t.body->transform().localScale().z; }},
        TrackCase{"one scale axis keeps the others", "Body", "localScale.x", kRamp, 0.1f, 1,
                  [](AnimatorTest& t) {
                      Vec3 s = t.body->transform().localScale();
                      // If the other axes moved, -100 makes the comparison fail, so one number
                      // checks all three.
                      return s.y == 1 && s.z == 1 ? s.x : -100;
                  }},
        TrackCase{"rotation", "", "localEulerAngles.z", Curve::Linear(0, 0, 2, 90), 0.5f, 45,
                  [](AnimatorTest& t) { return t.root->transform().localEulerAngles().z; }},
        TrackCase{"active off", "Body/Fin", "active", Curve::Constant(0), 0, 0,
                  [](AnimatorTest& t) { return t.fin->activeSelf() ? 1.0f : 0.0f; }},
        TrackCase{"registered property", "Body", "Fader.alpha", Curve::Linear(0, 1, 2, 0), 0.75f,
                  0.25f, [](AnimatorTest& t) { return t.body->GetComponent<Fader>()->alpha; }},
        TrackCase{"held before the first key", "", "localPosition.x", Curve{{0.5f, 3}, {1.5f, 7}},
                  0.1f, 3, [](AnimatorTest& t) { return t.root->transform().localPosition().x; }},
        TrackCase{"held after the last key", "", "localPosition.x", Curve{{0.5f, 3}, {1.5f, 7}},
                  0.9f, 7, [](AnimatorTest& t) { return t.root->transform().localPosition().x; }}),
    [](const auto& info) {
        // Googletest accepts just letters, digits and underscores in these names, so "own x"
        // becomes "own_x". Labels must still differ after the replacement. The cast is needed
        // because isalnum is undefined for negative char values.
        std::string s = info.param.label;
        for (char& ch : s)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return s;
    });

TEST_F(AnimatorTest, TrackSwitchesAnInactiveChildOnAndOff) {
    // The target starts switched off, so binding has to find inactive objects too; otherwise the
    // track could not bring it back.
    fin->SetActive(false);
    // Infinite tangents make each key hold until the next, so the value is 1 up to 0.5 s and 0
    // from there on. The steps sample it at 0.25 s and 0.75 s.
    ClipPtr clip = AnimationClip::Builder("blink")
                       .Length(1)
                       .Track("Body/Fin", "active",
                              Curve{{0, 1, INFINITY, INFINITY}, {0.5f, 0, INFINITY, INFINITY}})
                       .Build();
    anim->controller = AnimatorController::Builder().State("Blink", clip).Build();
    Step(0.25f);
    EXPECT_TRUE(fin->activeSelf());
    Step(0.5f);
    EXPECT_FALSE(fin->activeSelf());
}

// The two clips write to different objects, so neither result can come from the other.
TEST_F(AnimatorTest, LoopingTrackWrapsAndOneShotHoldsItsLastFrame) {
    ClipPtr loop = AnimationClip::Builder("loop")
                       .Length(1)
                       .Loop()
                       .Track("", "localPosition.x", Curve::Linear(0, 0, 1, 1))
                       .Build();
    ClipPtr once = AnimationClip::Builder("once")
                       .Length(1)
                       .Track("Body", "localPosition.x", Curve::Linear(0, 0, 1, 1))
                       .Build();
    anim->controller =
        AnimatorController::Builder().State("Loop", loop).State("Once", once).Build();
    Steps(9, 0.25f); // 2.25 s
    // The sampled time wraps, 2.25 becoming 0.25, but normalizedTime does not: it goes on counting
    // finished loops.
    EXPECT_NEAR(root->transform().localPosition().x, 0.25f, 1e-4f);
    EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo().normalizedTime, 2.25f, 1e-4f);

    // Without a time argument Play starts from the beginning, so the 2.25 s of the loop do not
    // carry over. The one-shot's normalizedTime also runs on past 1, to 3, while its value stays
    // at the last key.
    anim->Play("Once");
    Steps(12, 0.25f); // 3 s into a 1 s clip
    EXPECT_FLOAT_EQ(body->transform().localPosition().x, 1);
    EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo().normalizedTime, 3, 1e-4f);
}

TEST_F(AnimatorTest, BrokenTracksWarnOnceAndTheRestStillPlays) {
    LogCapture capture;
    ClipPtr clip = AnimationClip::Builder("clip")
                       .Length(1)
                       .Track("Nope", "localPosition.x", Curve::Constant(1))
                       .Track("Body", "no.such.property", Curve::Constant(1))
                       .Track("Body", "localPosition.x", Curve::Constant(4))
                       .Build();
    anim->controller = AnimatorController::Builder().State("S", clip).Build();
    // Several frames, then a second binding below, give a repeated warning every chance to appear.
    Steps(3, 0.1f);
    root->SetActive(false); // re-enabling binds again; it must not warn again
    root->SetActive(true);
    Steps(3, 0.1f);
    EXPECT_FLOAT_EQ(body->transform().localPosition().x, 4);
    int missing = 0, unknown = 0;
    // Each comparison adds 0 or 1, so these are counts of matching lines and a second warning
    // would show.
    for (const auto& line : capture.Lines()) {
        missing += line.text.find("missing object 'Nope'") != std::string::npos;
        unknown += line.text.find("unknown property 'no.such.property'") != std::string::npos;
    }
    EXPECT_EQ(missing, 1);
    EXPECT_EQ(unknown, 1);
}

// --- events -----------------------------------------------------------------------------

struct EventCase {
    const char* label;
    bool loop;
    // Time and function name, in the order they are added, which need not be the order in time.
    std::vector<std::pair<float, const char*>> events;
    std::vector<float> frames; // frame deltas
    std::vector<std::string> expected;
};

class AnimatorEventTest : public AnimatorTest, public ::testing::WithParamInterface<EventCase> {};

// One state without transitions and a 1 s clip, so the calls depend on nothing but the frame
// lengths and the loop flag.
TEST_P(AnimatorEventTest, EachEventFiresOncePerPassInTimeOrder) {
    const EventCase& c = GetParam();
    anim->controller =
        AnimatorController::Builder().State("S", ClipWithEvents("c", 1, c.loop, c.events)).Build();
    for (float dt : c.frames)
        Step(dt);
    EXPECT_EQ(log->calls, c.expected) << c.label;
}

std::vector<float> Repeat(int n, float dt) {
    // The parentheses matter: braces would ask for a list of the two values instead of n copies of
    // dt.
    return std::vector<float>(static_cast<size_t>(n), dt);
}

// The first case adds its events out of order and runs 3 s, well past the end, so "End" must not
// repeat. The huge frame crosses all events at once and the two short frames after it must add
// nothing. In the exact case the fourth step lands on 0.5: the event must not be lost between two
// frames or counted in both. The 3.5 s frame passes 0.25, 1.25, 2.25 and 3.25, hence four ticks.
// At a wrap, the old pass's "End" comes before the new pass's "Start".
INSTANTIATE_TEST_SUITE_P(
    Passes, AnimatorEventTest,
    ::testing::Values(
        EventCase{"one shot, small frames",
                  false,
                  {{1, "End"}, {0, "Start"}, {0.5f, "Mid"}},
                  Repeat(180, 1.0f / 60),
                  {"Start", "Mid", "End"}},
        EventCase{"one shot, one huge frame",
                  false,
                  {{0, "Start"}, {0.5f, "Mid"}, {1, "End"}},
                  {10, 1.0f / 60, 1.0f / 60},
                  {"Start", "Mid", "End"}},
        EventCase{"same time keeps the order they were added in",
                  false,
                  {{0.5f, "Late"}, {0.5f, "Mid"}},
                  Repeat(10, 0.125f),
                  {"Late", "Mid"}},
        EventCase{
            "frame lands exactly on the event", false, {{0.5f, "Mid"}}, Repeat(8, 0.125f), {"Mid"}},
        EventCase{"loop wraps, start event once per loop",
                  true,
                  {{0, "Start"}, {0.5f, "Mid"}},
                  Repeat(20, 0.125f), // 2.5 s
                  {"Start", "Mid", "Start", "Mid", "Start", "Mid"}},
        EventCase{"loop, end event and start event both at the wrap",
                  true,
                  {{0, "Start"}, {1, "End"}},
                  Repeat(12, 0.125f), // 1.5 s
                  {"Start", "End", "Start"}},
        EventCase{"loop, one frame over several loops",
                  true,
                  {{0.25f, "Tick"}},
                  {3.5f},
                  {"Tick", "Tick", "Tick", "Tick"}}),
    [](const auto& info) {
        // Same replacement as for the track cases.
        std::string s = info.param.label;
        for (char& ch : s)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return s;
    });

TEST_F(AnimatorTest, EventPassesItsTextToTheReceiver) {
    // Filled in by hand because the short form of Event takes just a time and a name. Three steps
    // pass 0.1 s once, so one call is expected.
    AnimationClip::AnimationEvent e;
    e.time = 0.1f;
    e.functionName = "Say";
    e.stringParameter = "Jaw_Generic";
    anim->controller = AnimatorController::Builder()
                           .State("S", AnimationClip::Builder("c").Length(1).Event(e).Build())
                           .Build();
    Steps(3, 0.1f);
    EXPECT_EQ(log->calls, (std::vector<std::string>{"Say:Jaw_Generic"}));
}

TEST_F(AnimatorTest, EventThatSwitchesTheObjectOffEndsThePass) {
    // An off animation ends by switching its panel off; what follows must not run.
    body->AddComponent<Fader>();
    // "Mid" shares its time with "Hide" and comes after it, so the pass must stop between two
    // events of the same moment, not merely before the next time.
    ClipPtr off = AnimationClip::Builder("off")
                      .Length(1)
                      .Track("Body", "Fader.alpha", Curve::Linear(0, 1, 1, 0))
                      .Event(0.5f, "Hide")
                      .Event(0.5f, "Mid")
                      .Event(0.8f, "End")
                      .Build();
    ClipPtr idle = ClipWithEvents("idle", 1, false, {{0, "Start"}});
    anim->controller = AnimatorController::Builder().State("Idle", idle).State("Off", off).Build();
    // Lets the idle state fire its "Start" first, so the call list shows where the off animation
    // begins.
    Step(0.1f);
    anim->Play("Off");
    Step(2); // one long frame past every event
    EXPECT_EQ(log->calls, (std::vector<std::string>{"Start", "Hide"}));
    EXPECT_FALSE(root->activeSelf());
    // Kept for comparison: the frames that follow must leave it alone.
    float alphaWhenHidden = body->GetComponent<Fader>()->alpha;

    Steps(5, 0.5f); // an inactive animator neither plays nor writes
    EXPECT_EQ(log->calls.size(), 2u);
    EXPECT_EQ(body->GetComponent<Fader>()->alpha, alphaWhenHidden);

    // With keepStateOnDisable left at its default, enabling goes back to the default state rather
    // than to "Off", and the second "Start" shows that it begins anew.
    root->SetActive(true); // default state again, from its start
    Step(0.1f);
    EXPECT_EQ(State(), "Idle");
    EXPECT_EQ(log->calls, (std::vector<std::string>{"Start", "Hide", "Start"}));
}

TEST_F(AnimatorTest, EventThatChangesStateStopsTheOldStatesEvents) {
    // Arms the recorder, so that "Jump" calls Play from inside the event pass.
    log->jumpTo = "B";
    ClipPtr a = ClipWithEvents("a", 1, false, {{0.5f, "Jump"}, {0.5f, "Mid"}, {0.9f, "End"}});
    ClipPtr b = ClipWithEvents("b", 1, false, {{0, "Start"}});
    anim->controller = AnimatorController::Builder().State("A", a).State("B", b).Build();
    // One frame passes all three events of "a". "Jump" leaves the state, so "Mid" at the same time
    // and "End" later are skipped. The rest of the long frame is not spent on "b" either, as its
    // "Start" has yet to fire.
    Step(2);
    EXPECT_EQ(State(), "B");
    EXPECT_FLOAT_EQ(log->lastJumpEventTime, 0.5f);
    // The current event is cleared after the pass, even though the handler changed state.
    EXPECT_EQ(Animator::CurrentEvent(), nullptr);
    EXPECT_EQ(log->calls, (std::vector<std::string>{"Jump"}));
    Step(0.1f); // the new state's start events come on its first update
    EXPECT_EQ(log->calls, (std::vector<std::string>{"Jump", "Start"}));
}

TEST_F(AnimatorTest, PlayingTheSameStateAgainReplaysItsEvents) {
    anim->controller = AnimatorController::Builder()
                           .State("On", ClipWithEvents("on", 1, false, {{0, "Start"}, {1, "End"}}))
                           .Build();
    Step(2);
    // Play on the state that is already current must rewind it instead of being ignored. Without
    // the rewind the clip would stay past its end and the second step would fire nothing.
    anim->Play("On");
    Step(2);
    EXPECT_EQ(log->calls, (std::vector<std::string>{"Start", "End", "Start", "End"}));
}

TEST_F(AnimatorTest, EventWithoutReceiverWarnsOnce) {
    LogCapture capture;
    anim->controller = AnimatorController::Builder()
                           .State("S", ClipWithEvents("c", 0.5f, true, {{0.25f, "Nobody"}}))
                           .Build();
    // 2.5 s over a 0.5 s loop passes the event five times, at 0.25, 0.75, 1.25, 1.75 and 2.25.
    // Five misses must give one warning.
    Steps(10, 0.25f);
    int warnings = 0;
    for (const auto& line : capture.Lines())
        warnings += line.text.find("'Nobody'") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

TEST_F(AnimatorTest, EventsDoNotFireWhilePlayingBackwards) {
    anim->controller = AnimatorController::Builder()
                           .State("S", ClipWithEvents("c", 1, false, {{0.5f, "Mid"}}))
                           .Build();
    // Runs from 0.8 down to 0.2, so playback really does cross the event at 0.5, in the direction
    // that must not fire it.
    anim->Play("S", 0, 0.8f);
    anim->speed = -1;
    Steps(6, 0.1f);
    EXPECT_TRUE(log->calls.empty());
    EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo().normalizedTime, 0.2f, 1e-4f);
}

// --- parameters and transitions ---------------------------------------------------------

ControllerPtr MouthController() {
    // One empty looping clip serves all states, as these tests are about the state machine and not
    // about what is played.
    ClipPtr clip = AnimationClip::Builder("loop").Length(1).Loop().Build();
    // "Closed" is added first and so is the default. Every other state is entered from it and left
    // on the opposite condition, so a held parameter cannot swing the machine back and forth.
    // Greater and Less share 0.25 and are both strict: at exactly 0.25 neither holds and the state
    // stays as it is. No transition uses "Bite", which lets a case set a trigger that nothing
    // consumes.
    return AnimatorController::Builder()
        .Float("MouthOpen")
        .Bool("CoinsFull")
        .Int("Stage", 0)
        .Trigger("Bite")
        .State("Closed", clip)
        .State("Open", clip)
        .State("Full", clip)
        .State("Staged", clip)
        .Transition("Closed", "Open")
        .Greater("MouthOpen", 0.25f)
        .Transition("Open", "Closed")
        .Less("MouthOpen", 0.25f)
        .Transition("Closed", "Full")
        .If("CoinsFull")
        .Transition("Full", "Closed")
        .IfNot("CoinsFull")
        .Transition("Closed", "Staged")
        .Equals("Stage", 2)
        .Transition("Staged", "Closed")
        .NotEqual("Stage", 2)
        .Build();
}

struct ConditionCase {
    const char* label;
    std::function<void(Animator&)> set;
    const char* expected;
    // Sets the parameter back; the machine must return to "Closed". Empty: nothing to undo.
    std::function<void(Animator&)> undo;
};

class AnimatorConditionTest : public AnimatorTest,
                              public ::testing::WithParamInterface<ConditionCase> {};

// One frame must be enough to follow a changed parameter, and a second with the same value must
// change nothing.
TEST_P(AnimatorConditionTest, TransitionsFollowTheParameters) {
    const ConditionCase& c = GetParam();
    anim->controller = MouthController();
    // Settles the default state first, so that a later change can be put down to the parameter.
    Step(0.1f);
    ASSERT_EQ(State(), "Closed");
    c.set(*anim);
    Step(0.1f);
    EXPECT_EQ(State(), c.expected) << c.label;
    Step(0.1f); // a held parameter does not bounce the state around
    EXPECT_EQ(State(), c.expected) << c.label;
    // A nullptr in the table makes an empty function, which tests false here.
    if (!c.undo) return;
    c.undo(*anim);
    Step(0.1f);
    EXPECT_EQ(State(), "Closed") << c.label;
}

// The integer case is undone with 3, not 0, to show that NotEqual accepts any other value. In the
// wrong-type case 5 would be well over the 0.25 threshold, so staying in "Closed" shows that the
// write was refused rather than converted.
INSTANTIATE_TEST_SUITE_P(
    Conditions, AnimatorConditionTest,
    ::testing::Values(
        ConditionCase{"float greater then less", [](Animator& a) { a.SetFloat("MouthOpen", 0.5f); },
                      "Open", [](Animator& a) { a.SetFloat("MouthOpen", 0); }},
        ConditionCase{"float at the threshold is not greater",
                      [](Animator& a) { a.SetFloat("MouthOpen", 0.25f); }, "Closed", nullptr},
        ConditionCase{"bool if then if not", [](Animator& a) { a.SetBool("CoinsFull", true); },
                      "Full", [](Animator& a) { a.SetBool("CoinsFull", false); }},
        ConditionCase{"int equals then not equal", [](Animator& a) { a.SetInteger("Stage", 2); },
                      "Staged", [](Animator& a) { a.SetInteger("Stage", 3); }},
        ConditionCase{"int other value", [](Animator& a) { a.SetInteger("Stage", 3); }, "Closed",
                      nullptr},
        ConditionCase{"trigger without a transition changes nothing",
                      [](Animator& a) { a.SetTrigger("Bite"); }, "Closed", nullptr},
        ConditionCase{"wrong type is refused", [](Animator& a) { a.SetInteger("MouthOpen", 5); },
                      "Closed", nullptr}),
    [](const auto& info) {
        // Same replacement as for the track cases.
        std::string s = info.param.label;
        for (char& ch : s)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return s;
    });

TEST_F(AnimatorTest, ParametersRoundTripAndMistakesWarnOnce) {
    LogCapture capture;
    anim->controller = MouthController();
    // No frame has run yet: parameters can be set and read as soon as a controller is assigned.
    anim->SetFloat("MouthOpen", 0.5f);
    anim->SetBool("CoinsFull", true);
    anim->SetInteger("Stage", 7);
    EXPECT_FLOAT_EQ(anim->GetFloat("MouthOpen"), 0.5f);
    EXPECT_TRUE(anim->GetBool("CoinsFull"));
    EXPECT_EQ(anim->GetInteger("Stage"), 7);

    // Repeated to show that the warning comes once. The float must keep its 0.5, which is checked
    // below.
    anim->SetBool("MouthOpen", true); // a float, not a bool
    anim->SetBool("MouthOpen", true);
    anim->SetFloat("Missing", 1);
    anim->SetFloat("Missing", 1);
    EXPECT_FLOAT_EQ(anim->GetFloat("MouthOpen"), 0.5f);
    // Reading an unknown parameter gives 0. This is the third use of the missing name, and still
    // one warning is expected.
    EXPECT_FLOAT_EQ(anim->GetFloat("Missing"), 0);
    int typeWarnings = 0, missingWarnings = 0;
    for (const auto& line : capture.Lines()) {
        typeWarnings += line.text.find("'MouthOpen' is a float, not a bool") != std::string::npos;
        missingWarnings += line.text.find("'Missing' does not exist") != std::string::npos;
    }
    EXPECT_EQ(typeWarnings, 1);
    EXPECT_EQ(missingWarnings, 1);
}

// The trigger and a state are both called "Bite" without clashing. "Idle" loops until the trigger
// is set; the 0.5 s bite returns by itself at exit time 1, the end of its clip. "Start" fires once
// per entry, so counting it counts the bites.
ControllerPtr BiteController() {
    return AnimatorController::Builder()
        .Trigger("Bite")
        .State("Idle", ClipWithEvents("idle", 1, true, {}))
        .State("Bite", ClipWithEvents("bite", 0.5f, false, {{0, "Start"}}))
        .Transition("Idle", "Bite")
        .If("Bite")
        .Transition("Bite", "Idle")
        .ExitTime(1)
        .Build();
}

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionThatUsesIt) {
    anim->controller = BiteController();
    Step(0.1f);
    anim->SetTrigger("Bite");
    anim->SetTrigger("Bite"); // twice before the update is still one bite
    Step(0.1f);
    EXPECT_EQ(State(), "Bite");
    // One second outlasts the 0.5 s bite. Had the transition left the trigger set, "Idle" would
    // bite again and a second "Start" would be recorded.
    Steps(10, 0.1f); // the bite ends and Idle must not bite again
    EXPECT_EQ(State(), "Idle");
    EXPECT_EQ(log->calls, (std::vector<std::string>{"Start"}));

    anim->SetTrigger("Bite");
    // Withdrawn before a frame could see it, so no bite follows.
    anim->ResetTrigger("Bite");
    Steps(3, 0.1f);
    EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, TriggerSetWhileTheConsumerIsNotReachableWaits) {
    anim->controller = BiteController();
    Step(0.1f);
    anim->SetTrigger("Bite");
    Step(0.1f);
    ASSERT_EQ(State(), "Bite");
    // Nothing that leaves "Bite" reads the trigger, so it has to stay pending instead of being
    // lost or restarting the bite.
    anim->SetTrigger("Bite"); // during the bite: taken once back in Idle
    Steps(3, 0.1f);
    EXPECT_EQ(State(), "Bite");
    // Long enough for the rest of the first bite, the whole second one and the return to "Idle".
    Steps(10, 0.1f);
    EXPECT_EQ(State(), "Idle");
    EXPECT_EQ(log->calls, (std::vector<std::string>{"Start", "Start"}));
}

TEST_F(AnimatorTest, ExitTimeOnAOneShotWaitsForTheEnd) {
    anim->controller = AnimatorController::Builder()
                           .State("On", ClipWithEvents("on", 1, false, {}))
                           .State("Shown", ClipWithEvents("shown", 1, true, {{0, "Start"}}))
                           .Transition("On", "Shown")
                           .ExitTime(1)
                           .Build();
    // Steps of 0.125 add up exactly, so the eighth reaches 1.0 itself. The transition must be
    // taken on that frame and not one later.
    Steps(7, 0.125f); // 0.875 s
    EXPECT_EQ(State(), "On");
    Step(0.125f);
    EXPECT_EQ(State(), "Shown");
    // Start events come on the new state's first update, so one more frame is needed before
    // "Start" is recorded.
    Step(0.125f);
    EXPECT_EQ(log->calls, (std::vector<std::string>{"Start"}));
}

TEST_F(AnimatorTest, ExitTimeOnALoopWaitsForThatPointOfALoop) {
    anim->controller = AnimatorController::Builder()
                           .Bool("Go")
                           .State("Swim", ClipWithEvents("swim", 1, true, {}))
                           .State("Stop", ClipWithEvents("stop", 1, false, {}))
                           .Transition("Swim", "Stop")
                           .If("Go")
                           .ExitTime(0.5f)
                           .Build();
    // The exit point comes round once per loop, at 0.5, 1.5 and so on. Reaching it with the
    // condition off uses up that loop's chance.
    Steps(4, 0.125f); // exactly on the exit point of the first loop, Go still off
    EXPECT_EQ(State(), "Swim");
    anim->SetBool("Go", true);
    // Eleven steps in all. If the exit time merely meant "at least 0.5", the transition would be
    // taken on the first of these seven.
    Steps(7, 0.125f); // up to 1.375: the first loop's chance is gone
    EXPECT_EQ(State(), "Swim");
    Step(0.125f); // 1.5
    EXPECT_EQ(State(), "Stop");
}

TEST_F(AnimatorTest, AnyStateTransitionRespectsCanTransitionToSelf) {
    // Any-state transitions are considered from "Die" as well, and a bool, unlike a trigger, stays
    // set after use. The self-transition flag is therefore what keeps the state from being entered
    // again.
    anim->controller = AnimatorController::Builder()
                           .Bool("Dead")
                           .State("Live", ClipWithEvents("live", 1, true, {}))
                           .State("Die", ClipWithEvents("die", 1, false, {{0, "Start"}}))
                           .Transition(std::string(AnimatorController::kAnyState), "Die")
                           .If("Dead")
                           .CanTransitionToSelf(false)
                           .Build();
    Step(0.1f);
    anim->SetBool("Dead", true);
    Steps(5, 0.1f);
    EXPECT_EQ(State(), "Die");
    EXPECT_EQ(log->calls, (std::vector<std::string>{"Start"})); // entered once, not each frame
}

// --- time, enabling, queries ------------------------------------------------------------

TEST_F(AnimatorTest, UnscaledAnimatorPlaysWhileTheGameIsPaused) {
    // Both animators share one controller, which also shows that playing time belongs to the
    // animator and not to the controller.
    GameObject* other = scene.CreateGameObject("game");
    EventLog* otherLog = other->AddComponent<EventLog>();
    Animator* scaled = other->AddComponent<Animator>();
    ControllerPtr c = AnimatorController::Builder()
                          .State("On", ClipWithEvents("on", 1, false, {{1, "End"}}))
                          .Build();
    anim->controller = c;
    anim->updateMode = Animator::UpdateMode::UnscaledTime;
    scaled->controller = c;

    Time::SetTimeScale(0);
    // 70 frames are about 1.17 s of unscaled time, past the event at 1 s. At scale 0 the other
    // animator gets no time at all.
    Steps(70, 1.0f / 60);
    EXPECT_EQ(log->calls, (std::vector<std::string>{"End"}));
    EXPECT_TRUE(otherLog->calls.empty());
    EXPECT_FLOAT_EQ(scaled->GetCurrentAnimatorStateInfo().normalizedTime, 0);

    Time::SetTimeScale(2);
    // 31 frames at double speed are about 1.03 s. Thirty would aim at exactly 1 s, where rounding
    // of 1/60 could decide the result.
    Steps(31, 1.0f / 60);
    EXPECT_EQ(otherLog->calls, (std::vector<std::string>{"End"}));
}

struct DisableCase {
    const char* label;
    bool keepState;
    // The second argument is the new state: false switches off, true switches on again.
    std::function<void(AnimatorTest&, bool on)> toggle;
};

class AnimatorDisableTest : public AnimatorTest,
                            public ::testing::WithParamInterface<DisableCase> {};

TEST_P(AnimatorDisableTest, KeepStateOnDisableDecidesWhatAReEnableForgets) {
    const DisableCase& c = GetParam();
    anim->keepStateOnDisable = c.keepState;
    anim->controller = MouthController();
    // Away from its default of 0, so that a reset of the parameters can be seen as well as a reset
    // of the state.
    anim->SetFloat("MouthOpen", 1);
    Steps(3, 0.25f);
    ASSERT_EQ(State(), "Open");
    float before = anim->GetCurrentAnimatorStateInfo().normalizedTime;

    c.toggle(*this, false);
    Steps(4, 0.25f); // a disabled animator stands still
    // No frame follows, so the checks see what enabling alone leaves behind, before any transition
    // could run.
    c.toggle(*this, true);

    if (c.keepState) {
        EXPECT_EQ(State(), "Open") << c.label;
        EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo().normalizedTime, before) << c.label;
        EXPECT_FLOAT_EQ(anim->GetFloat("MouthOpen"), 1) << c.label;
    } else {
        // All three go back together: state, time and parameters. If the parameter stayed at 1,
        // the next frame would leave "Closed" at once.
        EXPECT_EQ(State(), "Closed") << c.label;
        EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo().normalizedTime, 0) << c.label;
        EXPECT_FLOAT_EQ(anim->GetFloat("MouthOpen"), 0) << c.label;
    }
}

// Disabling the component and deactivating its object must behave alike, so both are tried with
// each setting of the flag.
INSTANTIATE_TEST_SUITE_P(
    Toggles, AnimatorDisableTest,
    ::testing::Values(
        DisableCase{"component reset", false,
                    [](AnimatorTest& t, bool on) { t.anim->SetEnabled(on); }},
        DisableCase{"component kept", true,
                    [](AnimatorTest& t, bool on) { t.anim->SetEnabled(on); }},
        DisableCase{"object reset", false, [](AnimatorTest& t, bool on) { t.root->SetActive(on); }},
        DisableCase{"object kept", true, [](AnimatorTest& t, bool on) { t.root->SetActive(on); }}),
    [](const auto& info) {
        // Same replacement as for the track cases.
        std::string s = info.param.label;
        for (char& ch : s)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return s;
    });

TEST_F(AnimatorTest, StateInfoReportsNameLengthAndNormalizedTime) {
    ClipPtr on = AnimationClip::Builder("on").Length(2).Build();
    // "Startup" is added first and would be the default, so the explicit DefaultState has to
    // override the order.
    anim->controller = AnimatorController::Builder()
                           .State("Startup", nullptr)
                           .State("On", on, 2)
                           .DefaultState("On")
                           .Build();
    // Before the first update the default state is already reported.
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo().IsName("On"));
    Step(0.5f); // state speed 2: 1 s of a 2 s clip
    Animator::StateInfo info = anim->GetCurrentAnimatorStateInfo();
    EXPECT_TRUE(info.IsName("On"));
    EXPECT_FALSE(info.IsName("Off"));
    EXPECT_FLOAT_EQ(info.length, 2);
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.5f);

    // A state without a clip reports 1 straight away, so a caller that waits for the animation to
    // finish is not kept waiting.
    anim->Play("Startup"); // nothing to play: complete at once
    // The info is a snapshot taken by value and has to be fetched again after Play.
    info = anim->GetCurrentAnimatorStateInfo();
    EXPECT_EQ(info.name, "Startup");
    EXPECT_FLOAT_EQ(info.normalizedTime, 1);
}

TEST_F(AnimatorTest, PlayStartsAtTheNormalizedTimeAndUnknownStatesAreIgnored) {
    LogCapture capture;
    anim->controller =
        AnimatorController::Builder()
            .State("Idle", ClipWithEvents("idle", 1, true, {}))
            .State("Add", ClipWithEvents("add", 2, false, {{0.5f, "Mid"}, {1.5f, "End"}}))
            .Build();
    anim->Play("Add", 0, 0.5f); // 1 s in: the 0.5 s event is behind us
    // Covers 1 s to 2 s of the clip, which holds just the event at 1.5. The skipped one must not
    // be made up for.
    Step(1);
    EXPECT_EQ(log->calls, (std::vector<std::string>{"End"}));
    anim->Play("Nope");
    anim->Play("Nope");
    // "Idle" does exist, so staying in "Add" shows that the layer number is what was refused.
    anim->Play("Idle", 3); // no such layer
    EXPECT_EQ(State(), "Add");
    int warnings = 0;
    for (const auto& line : capture.Lines())
        warnings += line.text.find("'Nope' could not be found") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

TEST_F(AnimatorTest, AnimatorSpeedAndStateSpeedMultiply) {
    anim->controller = AnimatorController::Builder()
                           .State("S", AnimationClip::Builder("c").Length(4).Build(), 2)
                           .Build();
    anim->speed = 0.5f;
    // 1 s * 0.5 * 2 is 1 s of clip time, a quarter of the 4 s clip. Two speeds that cancel out
    // would not show if one was applied twice or left out, as each of those changes the result.
    Step(1);
    EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo().normalizedTime, 0.25f);
}

TEST_F(AnimatorTest, ControllerSwapStartsTheNewDefaultState) {
    anim->controller = MouthController();
    // Moves the old machine off its default state first, so there is a state for the swap to
    // discard.
    anim->SetFloat("MouthOpen", 1);
    Step(0.1f);
    ASSERT_EQ(State(), "Open");
    // Assigning the controller is all a caller does: the next frame has to notice the change,
    // enter "Egg" and fire its start event.
    anim->controller = AnimatorController::Builder()
                           .State("Egg", ClipWithEvents("egg", 1, false, {{0, "Start"}}))
                           .Build();
    Step(0.1f);
    EXPECT_EQ(State(), "Egg");
    EXPECT_EQ(log->calls, (std::vector<std::string>{"Start"}));
}

} // namespace

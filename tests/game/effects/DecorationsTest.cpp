/*
 * Steps small decorative components through scene frames and compares the transforms, animator
 * state or particle state they leave with values worked out by hand. Most tests follow one
 * pattern: make an object, add the component, set its public fields, then run frames or show the
 * object. Where a component acts as soon as it is shown, the object is kept inactive while the
 * fields are filled in. Random choices are checked by range and by how many different values
 * several copies produce.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Random.h"
#include "engine/math/Curve.h"
#include "engine/math/Quat.h"
#include "engine/render/ParticleSystem.h"
#include "game/effects/AnimationStart.h"
#include "game/effects/ChildToTransform.h"
#include "game/effects/EffectsTestSupport.h"
#include "game/effects/Instantiator.h"
#include "game/effects/PFXPauseResume.h"
#include "game/effects/PS_ParentConstraint.h"
#include "game/effects/RotateBackAndForth.h"
#include "game/effects/Rotator.h"

using effects_test::EffectsSceneTest;
using engine::Quat;
using engine::Vec3;

namespace {

// Angle between two rotations, degrees.
float AngleBetween(Quat a, Quat b) {
    // Rotates two axes by both rotations and returns the larger angle between the results. One
    // probe is not enough, because a turn about its own axis leaves it in place: 90 degrees about
    // x does not move (1, 0, 0) but moves (0, 1, 0) by 90.
    const Vec3 probes[2] = {{1, 0, 0}, {0, 1, 0}};
    float worst = 0;
    for (Vec3 p : probes) {
        const Vec3 u = a * p, v = b * p;
        // Rounding can push the dot product of two equal unit vectors just above 1, where acos
        // gives NaN. std::max would then keep the old value and hide the result.
        const float d = std::clamp(Vec3::Dot(u, v), -1.0f, 1.0f);
        worst = std::max(worst, std::acos(d) * engine::Mathf::Rad2Deg);
    }
    return worst;
}

// Compares axis by axis, so tol limits each component and not the distance between the points.
void ExpectNear(Vec3 a, Vec3 b, float tol, const char* what = "") {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

class DecorationsTest : public EffectsSceneTest {};

TEST_F(DecorationsTest, RotatorTurnsBySpeedTimesFrameTimeInItsSpace) {
    // A parent turned 90 degrees about y makes local and world z different axes.
    engine::GameObject* parent = Make("Turned");
    parent->transform().SetLocalEulerAngles({0, 90, 0});
    engine::GameObject* self = Make("Self", parent);
    engine::GameObject* world = Make("World", parent);
    for (auto [obj, space] : {std::pair{self, game::Rotator::Space::Self},
                              std::pair{world, game::Rotator::Space::World}}) {
        auto* r = obj->AddComponent<game::Rotator>();
        r->speed = 45;
        r->vector = {0, 0, 1};
        r->space = space;
    }
    // 60 frames of 1/60 s at 45 degrees per second.
    Frames(60); // 45 degrees about z
    const Quat turned = Quat::Euler({0, 90, 0});
    // The order of the product tells the spaces apart. A turn in the object's own space is applied
    // before the parent's rotation and so stands on the right; a turn in world space comes after
    // it and stands on the left.
    EXPECT_LT(AngleBetween(self->transform().rotation(), turned * Quat::Euler({0, 0, 45})), 0.05f);
    EXPECT_LT(AngleBetween(world->transform().rotation(), Quat::Euler({0, 0, 45}) * turned), 0.05f);
}

TEST_F(DecorationsTest, RotatorRandomOffsetIsAWholeDegreeTurnThatDiffersBetweenCopies) {
    std::set<int> starts;
    for (int i = 0; i < 8; ++i) {
        engine::GameObject* obj = Make("Starfish");
        auto* r = obj->AddComponent<game::Rotator>();
        // With no speed, an angle found later can only come from the random offset.
        r->speed = 0;
        r->vector = {0, 0, 1};
        r->randomOffset = true;
    }
    Frame();
    std::vector<game::Rotator*> all;
    scene.FindObjectsOfType(all);
    for (game::Rotator* r : all) {
        float z = r->transform().localEulerAngles().z;
        // Folds negative angles into 0 to 360, so -30 is counted as 330 and the same pose is not
        // counted twice.
        z = std::fmod(z + 360.0f, 360.0f);
        EXPECT_NEAR(z, std::round(z), 1e-2f) << "whole degrees";
        EXPECT_LT(std::round(z), 360.0f);
        starts.insert(static_cast<int>(std::round(z)));
    }
    // At least five different angles among eight copies, which leaves room for a few chance
    // repeats.
    EXPECT_GT(starts.size(), 4u) << "copies must not all start alike";
}

TEST_F(DecorationsTest, RotateBackAndForthSwingsASineAboutItsStartingAngles) {
    engine::GameObject* obj = Make("Anemone");
    obj->transform().SetLocalEulerAngles({10, 20, 30});
    auto* s = obj->AddComponent<game::RotateBackAndForth>();
    s->speed = 2;
    s->swivelAmount = 15;
    // Each frame shows the value reached by the frames before it.
    struct Probe {
        int frames;
        float value;
    };
    int done = 0;
    // The phase is speed times the time of the earlier frames. After 31 frames it is 30 * 2 / 60 =
    // 1, so y is 20 + sin(1) * 15, about 32.6. On the first frame it is 0 and y is still the
    // starting 20.
    for (Probe p : {Probe{1, 0.0f}, Probe{31, 1.0f}, Probe{60, 59 * 2 / 60.0f}}) {
        // Probe frames are totals from the start, so only the difference is run: 1, then 30, then
        // 29.
        Frames(p.frames - done);
        done = p.frames;
        const Vec3 e = obj->transform().localEulerAngles();
        EXPECT_FLOAT_EQ(e.x, 10);
        EXPECT_FLOAT_EQ(e.z, 30);
        EXPECT_NEAR(e.y, 20 + std::sin(p.value) * 15, 1e-3f) << "after " << p.frames;
    }
}

TEST_F(DecorationsTest, AnimationStartPicksStateTimeSpeedAndParametersInRange) {
    auto clip = engine::AnimationClip::Builder("Swim")
                    .Length(2)
                    .Loop()
                    .Track("", "localPosition.y", engine::Curve::Linear(0, 0, 2, 2))
                    .Build();
    // Idle comes first and is the default state, so finding Swim current shows that the component
    // chose it.
    auto controller = engine::AnimatorController::Builder()
                          .Bool("Swimming")
                          .Float("Blend")
                          .State("Idle", nullptr)
                          .State("Swim", clip)
                          .Build();
    std::set<float> times;
    for (int i = 0; i < 6; ++i) {
        engine::GameObject* obj = Make("Fish");
        // Inactive until the fields are set, because the choice is made at the moment the object
        // is shown.
        obj->SetActive(false);
        auto* anim = obj->AddComponent<engine::Animator>();
        anim->controller = controller;
        auto* start = obj->AddComponent<game::AnimationStart>();
        start->defaultAnimName = "Swim";
        start->minNormStart = 0.2f;
        start->maxNormStart = 0.6f;
        start->minSpeed = 0.5f;
        start->maxSpeed = 1.5f;
        start->startBools = {"Swimming"};
        // Name, lowest and highest value: Blend must end up between 3 and 4.
        start->startFloats = {{"Blend", 3, 4}};
        obj->SetActive(true);

        // Read without running a frame, so the state, time, speed and parameters must already be
        // in place when SetActive returns.
        const auto info = anim->GetCurrentAnimatorStateInfo();
        EXPECT_TRUE(info.IsName("Swim"));
        EXPECT_GE(info.normalizedTime, 0.2f);
        EXPECT_LE(info.normalizedTime, 0.6f);
        EXPECT_GE(anim->speed, 0.5f);
        EXPECT_LE(anim->speed, 1.5f);
        EXPECT_TRUE(anim->GetBool("Swimming"));
        EXPECT_GE(anim->GetFloat("Blend"), 3);
        EXPECT_LE(anim->GetFloat("Blend"), 4);
        times.insert(info.normalizedTime);

        // Shown again: a fresh start, so it picks again rather than keep the default state.
        obj->SetActive(false);
        obj->SetActive(true);
        EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo().IsName("Swim"));
        EXPECT_TRUE(anim->GetBool("Swimming"));
    }
    // At least four different start times among six copies.
    EXPECT_GT(times.size(), 3u) << "copies must not move in step";
}

class PFXPauseResumeTest : public DecorationsTest {
protected:
    void SetUp() override {
        pfxObj = Make("Sparkles");
        ps = pfxObj->AddComponent<engine::ParticleSystem>();
        child = Make("Glints", pfxObj)->AddComponent<engine::ParticleSystem>();
        holder = Make("Pauser");
        // The pauser starts hidden, so each test can change its settings first and decide at what
        // game time it is shown. That moment is where its pause time counts from.
        holder->SetActive(false);
        pauser = holder->AddComponent<game::PFXPauseResume>();
        pauser->pfxToPause = ps;
    }
    engine::GameObject* pfxObj = nullptr;
    engine::GameObject* holder = nullptr;
    engine::ParticleSystem* ps = nullptr;
    engine::ParticleSystem* child = nullptr;
    game::PFXPauseResume* pauser = nullptr;
};

TEST_F(PFXPauseResumeTest, PausesAfterPauseTimeAndResumesAfterPauseDuration) {
    Frames(30); // shown at 0.5 s of game time
    holder->SetActive(true);
    // 0.5 s plus the default pause time of 1 s. Both fields hold points in game time, not
    // remaining seconds.
    EXPECT_NEAR(pauser->timeToPause, 1.5f, 1e-4f);
    // 89 frames have run after this, about 1.483 s, just short of the pause. Two more frames give
    // 1.517 s and pass it.
    Frames(59);
    EXPECT_TRUE(ps->isPlaying());
    Frames(2);
    EXPECT_TRUE(ps->isPaused());
    EXPECT_TRUE(child->isPaused()) << "children pause too by default";
    EXPECT_EQ(pauser->timeToPause, 0);
    // The 3 s count from the frame that paused, which can fall slightly after 1.5 s, hence the
    // wider tolerance.
    EXPECT_NEAR(pauser->timeToUnpause, 1.5f + 3, 0.05f);
    // This reaches frame 269, about 4.48 s, still before the resume. Four more frames give 4.55 s.
    // A field goes back to 0 once its moment has passed.
    Frames(178);
    EXPECT_TRUE(ps->isPaused());
    Frames(4);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_TRUE(child->isPlaying());
    EXPECT_EQ(pauser->timeToUnpause, 0);
}

TEST_F(PFXPauseResumeTest, NoDurationStaysPausedAndChildrenCanBeLeftRunning) {
    pauser->pauseTime = 0.25f;
    // A duration of 0 means no resume is ever scheduled, so timeToUnpause stays 0 even after ten
    // more seconds.
    pauser->pauseDuration = 0;
    pauser->pauseChildren = false;
    Frame();
    holder->SetActive(true);
    // Shown after one frame, so the pause is due at about 0.267 s; these frames bring game time to
    // 0.35 s.
    Frames(20);
    EXPECT_TRUE(ps->isPaused());
    EXPECT_TRUE(child->isPlaying());
    Frames(600);
    EXPECT_TRUE(ps->isPaused());
    EXPECT_EQ(pauser->timeToUnpause, 0);
}

TEST_F(DecorationsTest, ParentConstraintBlendsPositionAndAnglesByWeight) {
    engine::GameObject* fish = Make("Fish");
    fish->transform().SetPosition({0, 0, 0});
    fish->transform().SetEulerAngles({0, 0, 10});
    engine::GameObject* mouth = Make("Mouth");
    mouth->transform().SetPosition({4, -2, 1});
    mouth->transform().SetEulerAngles({0, 0, 50});
    engine::GameObject* emitter = Make("Trail", fish);
    auto* c = emitter->AddComponent<game::PS_ParentConstraint>();
    c->targetParent = mouth;
    // A quarter of the way from fish to mouth: (4, -2, 1) * 0.25 gives (1, -0.5, 0.25), and the
    // angle goes from 10 to 10 + 0.25 * 40 = 20.
    c->weight = 0.25f;
    // Read before any frame runs, so the defaults are in place as soon as the component is added.
    EXPECT_EQ(c->parent.get(), fish) << "defaults to its own parent";
    EXPECT_EQ(c->t.get(), emitter) << "defaults to itself";
    Frame();
    ExpectNear(emitter->transform().position(), {1, -0.5f, 0.25f}, 1e-4f);
    EXPECT_NEAR(emitter->transform().eulerAngles().z, 20, 1e-2f);

    c->isEnabled = false;
    // Moving the target while the constraint is off would show in the position if it were still
    // being applied.
    mouth->transform().SetPosition({8, 0, 0});
    Frame();
    ExpectNear(emitter->transform().position(), {1, -0.5f, 0.25f}, 1e-4f, "disabled holds still");

    c->isEnabled = true;
    scene.Destroy(mouth);
    Frame(); // gone at the end of this frame
    // Sampled once the target is gone. With no blend applied, the emitter simply follows the fish
    // as its child, so moving the fish by -3 must move it by exactly that much from here.
    const Vec3 last = emitter->transform().position();
    fish->transform().SetPosition({-3, 0, 0});
    Frames(2); // a missing placement leaves it be
    ExpectNear(emitter->transform().position(), last + Vec3{-3, 0, 0}, 1e-4f, "target gone");
}

TEST_F(DecorationsTest, ChildToTransformKeepsOrDropsItsWorldPlacement) {
    engine::GameObject* target = Make("Camera");
    target->transform().SetPosition({10, 5, -10});
    for (bool keep : {true, false}) {
        engine::GameObject* obj = Make("Rays");
        obj->SetActive(false);
        obj->transform().SetPosition({1, 2, 3});
        auto* c = obj->AddComponent<game::ChildToTransform>();
        c->targetParent = target;
        c->maintainOffset = keep;
        obj->SetActive(true);
        EXPECT_EQ(obj->parent(), target);
        // With the offset kept, the world position survives the change of parent. Without it the
        // object lands on the camera's own position.
        ExpectNear(obj->transform().position(), keep ? Vec3{1, 2, 3} : Vec3{10, 5, -10}, 1e-4f,
                   keep ? "kept" : "at the parent");
    }
}

TEST_F(DecorationsTest, InstantiatorRingsTwelveArcsThirtyDegreesApart) {
    auto arc = engine::MakeTemplate("Arc", [](engine::GameObject& root) {
        root.transform().SetLocalPosition({0, 1, 0});
    });
    engine::GameObject* ring = Make("Ring");
    ring->AddComponent<game::Instantiator>()->arcTemplate = arc;
    Frame();
    // ASSERT, because the loop below indexes twelve children and must not run with fewer. The
    // exact count also means the ring gains no other child.
    ASSERT_EQ(ring->transform().childCount(), 12);
    for (int i = 0; i < 12; ++i) {
        const engine::Transform* t = ring->transform().GetChild(i);
        // rfind from position 0 tests for a prefix, so a copy may carry a suffix after "Arc".
        EXPECT_EQ(t->gameObject().name.rfind("Arc", 0), 0u);
        // Copy i is turned 30 * i degrees about y, so copy 3 stands at 90 and the twelve close the
        // circle. The template's own local position stays as it was.
        EXPECT_LT(AngleBetween(t->localRotation(), Quat::Euler({0, 30.0f * i, 0})), 0.05f) << i;
        ExpectNear(t->localPosition(), {0, 1, 0}, 1e-5f);
    }
}

} // namespace

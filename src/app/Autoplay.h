#pragma once
// The built-in player of --autoplay. It plays through the same touch input a person uses: one
// virtual finger put down on the screen and dragged the way the floating stick reads it. Each
// few frames it looks around the fish: it heads for the most worthwhile fish it may eat and
// turns away from fish that would eat it, mines and rocks; after a death it taps to play again.
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/Random.h"
#include "engine/math/Vector.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {
class Collider2D;
class Scene;
} // namespace engine

namespace app {

class Autoplay {
public:
    static constexpr int kSeen = 96;            // colliders looked at per decision
    static constexpr int kThinkEvery = 4;       // frames between decisions
    static constexpr float kReplayAfter = 1.5f; // seconds after a death before the tap

    // Normal plays as well as it can; Novice stands in for a new player: it reacts four times
    // slower, notices danger only when it is close and steers with a wobble.
    // Expert stands in for a practised player: it reacts twice as fast, keeps a wider berth
    // from danger and is greedier for fish near its own level.
    enum class Skill { Normal, Novice, Expert };
    static constexpr int kNoviceThinkEvery = 16;
    static constexpr float kNoviceWobble = 40.0f;     // degrees either way
    static constexpr float kNoviceDangerSight = 0.5f; // of the distance it would otherwise see
    static constexpr int kExpertThinkEvery = 2;
    static constexpr float kExpertDangerSight = 1.4f; // of the distance a normal player sees
    static constexpr float kExpertGreed = 2.0f; // power on a smaller fish's worth: prefers big
    // "normal", "novice", "expert"; Normal for anything else (the command line checks).
    static Skill SkillNamed(std::string_view name);

    explicit Autoplay(uint32_t seed, Skill skill = Skill::Normal);

    // Feeds this frame's finger events; call before the input's frame starts. Between rounds
    // it taps the screens' play buttons ("PlayButton", "PlayAgain") when they are shown, or
    // the middle of the screen when there are none.
    void Feed(engine::Scene& scene, float dt);

    // The direction chosen last (unit length, or zero).
    engine::Vec2 heading() const { return m_heading; }

    // Between rounds: no taps (the menu pilot is busy there); the finger still comes up.
    bool holdTaps = false;

private:
    void Steer();
    void Think();
    int thinkEveryFrames() const;
    void PutFingerDown();
    void LiftFinger();
    void Tap(engine::Scene& scene);

    engine::Rng m_rng;
    Skill m_skill = Skill::Normal;
    engine::Rng m_clumsy; // its own stream, so a normal player's choices stay as they were
    bool m_down = false;
    bool m_tapUp = false; // a replay tap goes up on the next frame
    engine::Vec2 m_finger{};
    engine::Vec2 m_heading{1, 0};
    engine::Vec2 m_wander{1, 0};
    float m_cruise = 1; // the way it cruises when nothing is in sight: +1 right, -1 left
    float m_wanderTimer = 0;
    float m_endedFor = 0;
    int m_frame = 0;
    std::array<engine::Collider2D*, kSeen> m_seen{};
    std::array<engine::RaycastHit2D, 4> m_hits{};
};

} // namespace app

#include "app/Autoplay.h"

#include "game/tutorial/FTUEManager.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/CameraController.h"
#include "game/core/GameController.h"
#include "game/creatures/Enemy.h"
#include "game/input/JoyStick.h"
#include "game/tutorial/FTUEManager.h"
#include "game/player/Player.h"

namespace app {

namespace {

constexpr int kFinger = 0;

float ViewHalfHeight() {
    game::CameraController* cam = game::CameraController::instance();
    engine::Camera* c = cam ? cam->GetCamera() : nullptr;
    return c ? c->orthographicSize : 8.0f;
}

engine::Vec2 Rotate(engine::Vec2 v, float degrees) {
    const float r = degrees * engine::Mathf::Deg2Rad;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

} // namespace

Autoplay::Autoplay(uint32_t seed, Skill skill)
    : m_rng(seed ^ 0x5eedb07u), m_skill(skill), m_clumsy(seed ^ 0xc1a65u) {}

void Autoplay::Feed(engine::Scene& scene, float dt) {
    using game::GameStates;
    ++m_frame;
    if (m_tapUp) {
        engine::Input::FeedPointerUp(kFinger, m_finger);
        m_tapUp = false;
        return;
    }
    game::Player* player = game::Player::instance();
    const GameStates state = game::GameController::currentState();
    const bool alive = player && player->currentState() != game::Player::PlayerStates::Dead;
    if (state != GameStates::Game || !alive) {
        if (m_down) LiftFinger();
        if (holdTaps) {
            m_endedFor = 0;
            return;
        }
        // Between rounds, tap the way back in once the death has had a moment to show.
        m_endedFor += dt;
        if (m_endedFor >= kReplayAfter) {
            m_endedFor = 0;
            Tap(scene);
        }
        return;
    }
    m_endedFor = 0;
    if (m_frame % thinkEveryFrames() == 0 || !m_down) Think();
    Steer();
}

void Autoplay::Tap(engine::Scene& scene) {
    // A tutorial screen on show leads the way (the menu pilot taps what it asks for).
    if (const game::FTUEManager* t = game::FTUEManager::instance(); t && t->IsScreenBeingShown())
        return;
    m_finger = {engine::Screen::width() * 0.5f, engine::Screen::height() * 0.35f};
    const engine::Rect screen{0, 0, static_cast<float>(engine::Screen::width()),
                              static_cast<float>(engine::Screen::height())};
    for (std::string_view name : {"PlayAgain", "PlayButton"}) {
        engine::GameObject* button = scene.Find(name);
        engine::RectTransform* rect =
            button ? button->GetComponent<engine::RectTransform>() : nullptr;
        // A finger cannot reach a button of a screen scrolled out of view.
        if (rect && screen.Contains(rect->ScreenBounds().center())) {
            m_finger = rect->ScreenBounds().center();
            // A button slid off the screen (the strip shows another screen) cannot be tapped.
            if (m_finger.x < 0 || m_finger.x > engine::Screen::width() || m_finger.y < 0 ||
                m_finger.y > engine::Screen::height())
                return;
            break;
        }
    }
    engine::Input::FeedPointerDown(kFinger, m_finger);
    m_tapUp = true;
}

void Autoplay::PutFingerDown() {
    // Low on the screen, clear of the buttons at the top.
    m_finger = {engine::Screen::width() * 0.5f, engine::Screen::height() * 0.3f};
    engine::Input::FeedPointerDown(kFinger, m_finger);
    m_down = true;
}

void Autoplay::LiftFinger() {
    engine::Input::FeedPointerUp(kFinger, m_finger);
    m_down = false;
}

void Autoplay::Steer() {
    game::JoyStick* stick = game::JoyStick::instance();
    if (!m_down) {
        PutFingerDown();
        return;
    }
    if (!stick) return;
    // A drag a little past the knob's range from the stick's origin gives a full push
    // without pulling the origin along.
    const engine::Vec2 reach = stick->movementRect * (stick->maxRangeFromCentre * 1.2f);
    engine::Vec2 target =
        stick->touchStart + engine::Vec2{m_heading.x * reach.x, m_heading.y * reach.y};
    if ((target - m_finger).SqrLength() < 0.25f) return;
    m_finger = target;
    engine::Input::FeedPointerMove(kFinger, m_finger);
}

int Autoplay::thinkEveryFrames() const {
    if (m_skill == Skill::Expert) return kExpertThinkEvery;
    return m_skill == Skill::Novice ? kNoviceThinkEvery : kThinkEvery;
}

Autoplay::Skill Autoplay::SkillNamed(std::string_view name) {
    if (name == "novice") return Skill::Novice;
    if (name == "expert") return Skill::Expert;
    return Skill::Normal;
}

void Autoplay::Think() {
    game::Player* player = game::Player::instance();
    if (!player) return;
    const engine::Vec2 pos = player->transform().position().xy();
    const int level = player->level;
    const float size = player->targetScale.x;
    const float view = ViewHalfHeight();

    static const int foodLayer = engine::Layers::NameToLayer("Food");
    static const uint32_t mask = engine::Layers::GetMask({"Food", "Obstacle"});
    const int n = engine::Physics2D::OverlapCircle(pos, view * 1.1f, m_seen.data(), kSeen, mask);

    engine::Vec2 bestDir{};
    float bestScore = 0;
    engine::Vec2 push{};
    for (int i = 0; i < n; ++i) {
        engine::Collider2D* c = m_seen[static_cast<size_t>(i)];
        engine::GameObject& go = c->gameObject();
        const engine::Vec2 at = go.transform().position().xy();
        engine::Vec2 to = at - pos;
        const float d = std::max(0.01f, to.Length());
        to = to / d;
        if (go.layer == foodLayer) {
            game::Enemy* e = go.GetComponentInParent<game::Enemy>();
            if (!e || !go.activeInHierarchy()) continue;
            if (e->playerLevelRequirement <= level) {
                // Worth more the closer it is to our own level, and the nearer it swims.
                float worth = static_cast<float>(e->playerLevelRequirement + 1) /
                              static_cast<float>(level + 1);
                if (m_skill == Skill::Expert) worth = std::pow(worth, kExpertGreed);
                const float score = worth / (1.0f + d);
                if (score > bestScore) bestScore = score, bestDir = to;
            } else if (e->killsPlayer) {
                const float danger = 2.5f + 2.0f * size +
                                     0.6f * static_cast<float>(e->playerLevelRequirement - level);
                const float sight = m_skill == Skill::Novice ? danger * kNoviceDangerSight : danger;
                const float wide = danger * kExpertDangerSight;
                if (m_skill == Skill::Expert) {
                    if (d < wide) push -= to * ((wide - d) / wide) * 3.0f;
                } else if (d < sight) {
                    push -= to * ((danger - d) / danger) * 3.0f;
                }
            }
        } else {
            const float danger = 1.5f + 1.5f * size;
            if (d < danger + 2.0f) push -= to * ((danger + 2.0f - d) / (danger + 2.0f)) * 1.5f;
        }
    }

    engine::Vec2 want;
    if (bestScore > 0) {
        want = bestDir;
    } else {
        // Nothing to eat in sight: cruise on along one way, weaving a little, into water not
        // yet fished (the spawners behind refill only once left and come back to).
        m_wanderTimer -= static_cast<float>(thinkEveryFrames()) / 60.0f;
        if (m_wanderTimer <= 0) {
            if (m_rng.Range(0.0f, 1.0f) < 0.08f) m_cruise = -m_cruise;
            m_wander = Rotate(engine::Vec2{m_cruise, 0}, m_rng.Range(-35.0f, 35.0f));
            // Stay near the depth of the start: the surface is above, the world is endless
            // sideways.
            if (pos.y > 15 && m_wander.y > 0) m_wander.y = -m_wander.y;
            if (pos.y < -60 && m_wander.y < 0) m_wander.y = -m_wander.y;
            m_wanderTimer = m_rng.Range(1.5f, 4.0f);
        }
        want = m_wander;
    }
    want += push;
    if (want.SqrLength() < 1e-6f) want = m_heading;
    want = want.Normalized();

    // A rock straight ahead: look for the nearer free side.
    static const uint32_t rocks = engine::Layers::GetMask({"Obstacle"});
    const float probe = 0.6f * size;
    const float ahead = 2.0f + 1.5f * size;
    if (engine::Physics2D::CircleCast(pos, probe, want, m_hits.data(), 1, ahead, rocks) > 0) {
        for (float turn : {45.0f, -45.0f, 90.0f, -90.0f, 135.0f, -135.0f}) {
            engine::Vec2 alt = Rotate(want, turn);
            if (engine::Physics2D::CircleCast(pos, probe, alt, m_hits.data(), 1, ahead, rocks) ==
                0) {
                want = alt;
                break;
            }
        }
    }
    if (m_skill == Skill::Novice)
        want = Rotate(want, m_clumsy.Range(-kNoviceWobble, kNoviceWobble));
    m_heading = want;
}

} // namespace app

/*
 * Steers a fish by its own velocity: each update damps it, moves pos by it and, when no wall is
 * found, bends it away from a player inside the flee radius. Collision callbacks overwrite that
 * velocity, so a bounce shows in the next move. Eating pays coins, and Recycle goes through the
 * spawner, then drops it so that a second call does nothing.
 */
#include "game/creatures/GoldFish.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/TrailRenderer.h"
#include "game/economy/Inventory.h"
#include "game/world/GoldFishSpawner.h"

namespace game {
namespace {
constexpr float kDamping = 0.98f;
constexpr float kBounce = 0.5f;
} // namespace

void GoldFish::Awake() {
    overridden = true;
    // Squared in place to compare with SqrLength, so this may run only once per object: 5 becomes
    // 25, and a second pass would make it 625.
    fleeDistance = fleeDistance * fleeDistance;
    Enemy::Awake();
}

void GoldFish::OnDestroy() {
    mySpawner.reset();
    Enemy::OnDestroy();
}

void GoldFish::OnEnable() {
    // Updates write pos to the transform, so pos must take over the place where the fish was
    // switched on, or the next update would throw it back.
    pos = location = transform().position();
    if (trail) trail->Clear();
}

void GoldFish::EntityUpdate(float dt) {
    if (!faded) {
        // Damped once per frame, whatever the frame length.
        velocity = velocity * kDamping;
        pos += velocity * dt;
        if (!CheckForWall()) {
            diffVec = m_transform->position() - PlayerPosition();
            diffVec.z = 0;
            // Inside the flee radius it speeds away, faster the farther it already is.
            if (diffVec.SqrLength() < fleeDistance)
                velocity = engine::Vec3::MoveTowards(velocity, diffVec * swimSpeed, swimSpeed * dt);
        }
        location = pos;
        // Turns by the step from lastPos to location, so lastPos may move on only afterwards.
        UpdateRotation(false);
        lastPos = location;
        m_transform->SetPosition(pos);
        m_transform->SetEulerAngles(rotation);
    }
    Enemy::EntityUpdate(dt);
}

void GoldFish::Bounce(const engine::Collision2D& col) {
    if (!col.gameObject || !col.gameObject->CompareTag("Obstacle") || col.contactCount < 1) return;
    // A speed of 4 leaves as 2 along the first contact's normal; the incoming direction is
    // dropped.
    const engine::Vec2 n = col.contacts[0].normal * (velocity.Length() * kBounce);
    velocity = {n.x, n.y, 0};
}

void GoldFish::OnCollisionEnter2D(const engine::Collision2D& col) {
    Bounce(col);
}

void GoldFish::OnCollisionStay2D(const engine::Collision2D& col) {
    Bounce(col);
}

void GoldFish::OnKilled(bool _shouldReceiveDoublePoints) {
    Enemy::OnKilled(_shouldReceiveDoublePoints);
    Inventory::Currencies.Add(Inventory::CurrencyTypes::Coins, coinsForEating);
    // One without a spawner has nowhere to go back to; it must not be eaten twice.
    if (gameObject().activeSelf()) gameObject().SetActive(false);
}

void GoldFish::Recycle() {
    if (!mySpawner) return;
    if (auto* s = dynamic_cast<GoldFishSpawner*>(mySpawner.get())) s->Recycle();
    mySpawner.reset();
}

void GoldFish::Restart() {
    Recycle();
}

} // namespace game

#include "game/creatures/Obstacle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

void Obstacle::Awake() {
    gameObject().layer = engine::Layers::NameToLayer("Obstacle");
    LevelBasedObject::Awake();
    startLocal = transform().localPosition();
    engine::Rigidbody2D* body = GetComponent<engine::Rigidbody2D>();
    // Templates should carry the body: one added while the scene is loading only joins the
    // physics world once the object is switched off and on again.
    if (!body) body = gameObject().AddComponent<engine::Rigidbody2D>();
    // Kinematic with full contacts, so kinematic fish bounce off it and the player is hit.
    body->SetKinematic(true);
    body->useFullKinematicContacts = true;
    m_rigidbody = body;
}

void Obstacle::ResetPlacement() {
    transform().SetLocalPosition(startLocal);
    startPos = transform().position();
}

void Obstacle::OnEnable() {
    ResetPlacement();
}

void Obstacle::Restart() {
    LevelBasedObject::Restart();
    ResetPlacement();
}

void Obstacle::EntityUpdate(float dt) {
    timer += dt;
    // A direction along a single axis leaves the obstacle where it is.
    if (movementDirection.x != 0 && movementDirection.y != 0)
        m_transform->SetLocalPosition(startLocal +
                                      movementDirection * movementCurve.Evaluate(timer));
    if (rotationSpeed != 0) m_transform->Rotate({0, 0, rotationSpeed * dt});
    LevelBasedObject::EntityUpdate(dt);
}

} // namespace game

/*
 * Registers the object with EntityManager in Awake and removes it in OnDestroy; Restart needs the
 * transform and start position that Awake stores.
 */
#include "game/core/Entity.h"

#include "engine/core/GameObject.h"
#include "game/core/EntityManager.h"

namespace game {

void Entity::Awake() {
    m_transform = &transform();
    startPos = m_transform->position();
    EntityManager::AddEntity(this);
}

void Entity::Restart() {
    m_transform->SetPosition(startPos);
}

void Entity::OnBecameRunnable() {
    EntityManager::EntityRunning(this);
}

void Entity::OnDestroy() {
    EntityManager::RemoveEntity(this);
}

} // namespace game

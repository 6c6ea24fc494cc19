#pragma once
// A fixed marker that places one object from ObjectPool on its first frame and again at a new
// round if the object was switched off meanwhile. It does not move back at a restart.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/core/Entity.h"

namespace game {

class PooledObjectSpawner : public Entity {
public:
    engine::TemplatePtr templ;
    engine::Ref<engine::GameObject> myObj;

    void Awake() override;
    void Start() override;
    void Restart() override;

private:
    void SpawnObject();
};

} // namespace game

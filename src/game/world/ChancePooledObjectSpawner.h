#pragma once
// Places an object from ObjectPool under itself by chance each time its kit is placed, and
// hands it back when it is switched off. Its radius is infinite, so the kit never hides it
// for being far away.
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/world/Spawner.h"

namespace game {

class ChancePooledObjectSpawner : public Spawner {
public:
    engine::TemplatePtr templ;
    float spawnChance = 0; // percent
    engine::Ref<engine::GameObject> spawnedObject;

    // The local scale a fresh copy of the template has, taken from the first copy drawn.
    std::optional<engine::Vec3> templateScale;

    // Whether its object is out. Not IsSpawned: the kit would pass over the marker and never
    // switch it back on.
    bool HasObject() const;
    // Makes room under the marker for the object it places. Called when the marker wakes, and
    // by the kit grid when it makes its kit copies (markers of pooled kits wake in a round).
    void ReserveSlot();

    void Awake() override;
    void Init() override;
    void OnDisable() override;
};

} // namespace game

#pragma once
// Something the player collects by touching it (its colliders are on the "Pickup" layer).
#include <string>

#include "engine/core/Component.h"

namespace game {

class Pickup : public engine::Component {
public:
    std::string audioName; // played on collection when set

    void OnEnable() override = 0;
    // Creation step: the object and its descendants go to the "Pickup" layer.
    void Awake() override;
    void Update() override = 0;
    virtual void Collect();
};

} // namespace game

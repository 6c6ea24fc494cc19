#pragma once
// Holds the tuning record in the scene and publishes it at its creation step.
#include <memory>

#include "engine/core/Component.h"
#include "game/core/GlobalSettings.h"

namespace game {

class SettingsContainer : public engine::Component {
public:
    std::shared_ptr<const GlobalSettings> settings;

    // Published settings; null before the container's creation step has run.
    static const GlobalSettings* Get();

    int ExecutionOrder() const override { return -1000; }
    void Awake() override;
};

} // namespace game

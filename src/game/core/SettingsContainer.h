#pragma once
// Holds the tuning record in the scene and publishes it at its creation step. Every reader
// uses it from its own start step on.
#include <memory>

#include "engine/core/Component.h"
#include "game/core/GlobalSettings.h"

namespace game {

class SettingsContainer : public engine::Component {
public:
    std::shared_ptr<const GlobalSettings> settings;

    // The published record; null before any container's creation step has run, or when the
    // container had none (an error is logged then).
    static const GlobalSettings* Get();

    int ExecutionOrder() const override { return -1000; }
    void Awake() override;
};

} // namespace game

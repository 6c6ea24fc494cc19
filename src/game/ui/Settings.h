#pragma once
// The settings screen's back button.
#include "engine/core/Component.h"

namespace game {

class Settings : public engine::Component {
public:
    Settings();
    // PanelManager::NavigateBack().
    void BackButton();
};

} // namespace game

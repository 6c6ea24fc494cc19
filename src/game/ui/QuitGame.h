#pragma once
// The device's back key asks whether to quit.
#include "engine/core/Component.h"

namespace game {

class QuitGame : public engine::Component {
public:
    bool popupOpen = false; // the question is on show or waiting in the queue

    QuitGame();
    // Queues the question unless it is already open or the tank's ad-crab offer runs.
    void OpenPopup();

    void Update() override;
};

} // namespace game

#pragma once
// The pause menu's buttons. Its own sound and music buttons do nothing: sound is switched by
// MuteButtons on the settings screen.
#include "engine/core/Component.h"

namespace game {

class PauseMenu : public engine::Component {
public:
    PauseMenu();

    // Back to the round that was paused.
    void Resume();
    // A fresh round straight away, without the intro.
    void Restart();
    // Abandon the round and go back to the main menu.
    void Exit();

    // The back key on the pause menu resumes, as its resume button does; it opens nothing
    // on top of it.
    void LateUpdate() override;
};

} // namespace game

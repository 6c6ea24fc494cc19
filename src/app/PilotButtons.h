#pragma once
// Button lookups the between-rounds pilots (collection, tank) share.
#include "game/ui/PanelID.h"

namespace engine {
class Button;
}

namespace app {

// The button when it is on show (active in the hierarchy), else null.
engine::Button* Shown(engine::Button* b);

// The navigation bar's button to `target` when it is on show, else null. The bar's buttons are
// looked up once and kept; a kept button that has gone (a new scene) is looked up again.
engine::Button* NavButton(game::PanelID target);

} // namespace app

/*
 * Switches a segment's lit image, if set, on or off.
 */
#include "game/hud/FrenzyStrip.h"

#include "engine/ui/Image.h"

namespace game {

void FrenzyStrip::Toggle(bool on) {
    if (engine::Image* image = onImage.get()) image->SetEnabled(on);
}

} // namespace game

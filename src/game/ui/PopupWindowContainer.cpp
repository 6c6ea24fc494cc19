/*
 * Keeps the layout's original sprite from the first call only; later calls change nothing.
 */
#include "game/ui/PopupWindowContainer.h"

#include "engine/ui/Image.h"

namespace game {

void PopupWindowContainer::RememberDesign() {
    if (m_remembered) return;
    m_remembered = true;
    if (engine::Image* image = largeImage.get()) m_designed = image->sprite;
}

} // namespace game

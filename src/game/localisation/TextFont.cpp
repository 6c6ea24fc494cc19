/*
 * Keeps a text element's font in a component on the same object, created only when a font is first
 * set.
 */
#include "game/localisation/TextFont.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

UIFontPtr TextFont::Get(const engine::Text& text) {
    const TextFont* holder = text.gameObject().GetComponent<TextFont>();
    return holder ? holder->font : nullptr;
}

void TextFont::Set(engine::Text& text, UIFontPtr font) {
    TextFont* holder = text.gameObject().GetComponent<TextFont>();
    if (!holder) {
        if (!font) return; // nothing to remember
        holder = text.gameObject().AddComponent<TextFont>();
    }
    // A null font clears the stored one but keeps the holder.
    holder->font = std::move(font);
}

} // namespace game

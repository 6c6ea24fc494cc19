#pragma once
// The font a text element is set in. Lives on the text's object, next to the engine Text
// (which knows sizes, not faces); LocManager::SetText adds it on first use.
#include "engine/core/Component.h"
#include "game/localisation/UIFont.h"

namespace engine {
class Text;
}

namespace game {

class TextFont : public engine::Component {
public:
    UIFontPtr font;

    // The font of a text element (none when nothing set one).
    static UIFontPtr Get(const engine::Text& text);
    // Sets it, adding the holder when the object has none yet.
    static void Set(engine::Text& text, UIFontPtr font);
};

} // namespace game

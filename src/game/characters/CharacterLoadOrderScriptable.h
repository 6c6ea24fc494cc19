#pragma once
// The roster resource "CharacterList": the ordered character definitions. Empty entries
// (null) are allowed in the resource and dropped when it is loaded.
#include <memory>
#include <vector>

#include "game/characters/CharacterLoaderScriptable.h"

namespace game {

using CharList = std::vector<std::shared_ptr<const CharacterLoaderScriptable>>;

struct CharacterLoadOrderScriptable {
    CharList charList;
};

} // namespace game

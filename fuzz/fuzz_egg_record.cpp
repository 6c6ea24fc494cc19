// One stored egg (inside the tank's record): any text reads as an egg or as nothing, never a
// crash; an egg read writes back as text that reads as the same egg.
#include "FuzzMain.h"
#include "FuzzSupport.h"
#include "game/characters/Egg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Quiet();
    auto egg = game::Egg::Deserialize(fuzzsupport::Text(data, size));
    if (!egg) return 0;
    if (egg->eggRarity < game::Egg::Rarity::Common || egg->eggRarity > game::Egg::Rarity::Spooky ||
        egg->ID < 0)
        std::abort();
    game::Egg copy = *egg;
    auto again = game::Egg::Deserialize(copy.Serialize());
    if (!again || !(again->unlockTime == egg->unlockTime) || again->eggRarity != egg->eggRarity ||
        again->ID != egg->ID)
        std::abort();
    return 0;
}

#pragma once
// One egg in the fish tank: its rarity, when it may hatch and its number among the tank's
// eggs. The tank owns the list and stores the eggs inside its own record; the stored form of
// one egg is compact JSON {"unlockTimeStr":"YYYY-MM-DD HH:MM:SS","eggRarity":0,"ID":0}.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/DateTime.h"
#include "game/core/GlobalSettings.h"

namespace game {

class Egg {
public:
    // The tuning record names the same enumeration; characters share it.
    using Rarity = EggRarity;

    engine::DateTime unlockTime;
    std::string unlockTimeStr; // filled only for storing
    Rarity eggRarity = Rarity::Common;
    int32_t ID = 0;

    // unlockTimeStr = unlockTime as text; the JSON above.
    std::string Serialize();
    // Reads the stored form: nullopt (with a warning) when the text is not an egg record
    // (not JSON, a member missing or of the wrong kind, a rarity outside Common..Spooky, a
    // time text that is not a date-time). unlockTime is set from the text.
    static std::optional<Egg> Deserialize(std::string_view text);
    // After loading: no stored egg waits longer than a fresh egg of its rarity.
    void Init(const engine::DateTime& now, float eggMinutesOfRarity);
    // Init with the clock and the rarity's hatch minutes of the scene's settings.
    void Init();

    // The egg granted as the n-th one (n = "EggsUnlocked" before it): the preset rarity while
    // n is below the preset list's length, else one of the four at random; ready at once when
    // n is 0, else after its rarity's hatch minutes. The tank's AddNewEgg uses it.
    static Egg NewEgg(int n, int32_t id, const engine::DateTime& now,
                      const GlobalSettings& settings);

    // Seconds left until unlockTime (negative once it has passed).
    int64_t SecondsRemaining(const engine::DateTime& now) const;
};

// The rarity names as the designer data and the translation table spell them.
std::string_view RarityName(Egg::Rarity r);
// Common..Spooky by name (exact case); nullopt otherwise.
std::optional<Egg::Rarity> RarityFromName(std::string_view name);

} // namespace game

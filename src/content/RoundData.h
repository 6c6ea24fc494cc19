#pragma once
// Everything a round is built from: the art library and the world, creature, player and kit
// files, read and checked against each other and against the tuning file.
#include <memory>
#include <optional>
#include <string>

#include "content/ArtData.h"
#include "content/EnemyData.h"
#include "content/KitData.h"
#include "content/PlayerData.h"
#include "content/SettingsData.h"
#include "content/WorldData.h"

namespace content {

struct RoundData {
    ArtLibrary art;
    WorldData world;
    CreatureData creatures;
    PlayerData player;
    KitData kits;

    // Stages the player can reach: levelCap / majorTransformationIntervals + 1.
    int StageCount() const;
};

// Parses the round's files from their texts (tests edit one of them). Null with a one-line
// `error` ("<file>: <place>: expected ...") on bad data.
struct RoundTexts {
    std::string art, charactersArt, world, creatures, player, kits;
};
std::unique_ptr<RoundData> ParseRound(const RoundTexts& texts, const SettingsData& settings,
                                      std::string& error);

// The shipped texts from the assets folder; false with an error naming the missing file.
bool ReadRoundTexts(RoundTexts& out, std::string& error);
// Both steps.
std::unique_ptr<RoundData> LoadRound(const SettingsData& settings, std::string& error);

} // namespace content

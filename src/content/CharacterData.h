#pragma once
// The roster file assets/roster.json: every character, in the order of the select screen (a
// character's place is its ID everywhere), with how it is obtained, its voices and its art.
//
// {"characters": [
//   {"name": text (unique, case-sensitive; up to 64 bytes, no control characters, no ";" —
//            the stored unlocked-character list is the names joined with ";"),
//    "rarity": "Common" | "Rare" | "Epic" | "Spooky",
//    "purchaseCurrencies": [] or a subset of ["IAP", "ADS", "CHALLENGE"] ([] = free),
//    "AdCost": int >= 0 (at least 1 with "ADS"),
//    "VOSpawn": audio item or "", "VODeath": audio item or "",
//    "deathColours"?: [[colour, colour], ...],
//    "levels": [art level, ...] (1..9, each as player.json's character levels)}, ...]}
//
// 1..200 characters, at least one of them free (it becomes the first selection).
//
// The character screens' own values live in assets/characters.json:
// {"feedAmountPerFeed": int >= 1, "disabledFeedButtonAlpha": 0..1, "charScale": n > 0,
//  "unlockCharScale": n > 0, "levelUpCharScale": n > 0,
//  "entrySize": [w, h] (one entry of the select list, canvas units),
//  "rarityColours": [colour x 4] (Common, Rare, Epic, Spooky),
//  "lockedColour": colour, "unlockedColour": colour (the entries' materials),
//  "eggPurchases": [{"rarity": name, "coinCost": int >= 0}, ...] (the shop's egg buttons)}
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/ArtData.h"
#include "content/PlayerData.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "game/characters/Egg.h"

namespace content {

struct CharacterRecord {
    std::string name;
    game::Egg::Rarity rarity = game::Egg::Rarity::Common;
    int purchaseCurrencies = 0;
    int adCost = 0;
    std::string voSpawn, voDeath;
    std::vector<std::pair<engine::Color, engine::Color>> deathColours;
    std::vector<PlayerArtLevel> levels;
};

struct RosterData {
    std::vector<CharacterRecord> characters;
    // The trails of every character's levels follow the player file's character.
    float trailTime = 0.35f, trailMinVertexDistance = 0.15f;
};

constexpr int kMaxRosterSize = 200;
constexpr int kMaxArtLevels = 9;
// 200 names of 64 bytes and their separators stay far inside the stored list's bound.
constexpr int kMaxCharacterNameLength = 64;

// `hasAudioItem` answers whether a voice names an audio item; without it voices go unchecked.
std::optional<RosterData> ParseRoster(std::string_view text, const ArtLibrary& art,
                                      const std::function<bool(std::string_view)>& hasAudioItem,
                                      std::string& error,
                                      const std::string& fileName = "roster.json");
// The shipped roster; when the file is absent, the player file's character is the one free
// character (so a data set without a roster still plays).
std::optional<RosterData> LoadRoster(const ArtLibrary& art, const PlayerData& player,
                                     const std::function<bool(std::string_view)>& hasAudioItem,
                                     std::string& error);

struct EggPurchaseDesc {
    game::Egg::Rarity rarity = game::Egg::Rarity::Common;
    int coinCost = 100;
};

struct CharacterScreensData {
    int feedAmountPerFeed = 10;
    float disabledFeedButtonAlpha = 0.4f;
    float charScale = 1, unlockCharScale = 1, levelUpCharScale = 1;
    engine::Vec2 entrySize{420, 400};
    std::array<engine::Color, 4> rarityColours{engine::Color::white, engine::Color::white,
                                               engine::Color::white, engine::Color::white};
    engine::Color lockedColour{0.1f, 0.1f, 0.15f, 1};
    engine::Color unlockedColour = engine::Color::white;
    std::vector<EggPurchaseDesc> eggPurchases;
};

std::optional<CharacterScreensData>
ParseCharacterScreens(std::string_view text, std::string& error,
                      const std::string& fileName = "characters.json");
std::optional<CharacterScreensData> LoadCharacterScreens(std::string& error);

} // namespace content

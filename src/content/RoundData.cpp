/*
 * Loads the designer's texts, parses them in order of dependence and then checks that they fit
 * together. Later parsers receive the results of earlier ones, so art comes first and kits last.
 * The first failure ends the work with a null result and a message in the error string.
 */
#include "content/RoundData.h"

#include <cmath>

#include "content/DataReaders.h"

namespace content {

// The last time on the experience curve, rounded down, is the level cap. A cap of 9 with a stage
// every 3 levels gives 9 / 3 + 1 = 4 stages. An interval below 1 counts as 1, which avoids
// dividing by zero.
int RoundData::StageCount() const {
    const int cap = static_cast<int>(std::floor(player.experienceCurve.LastTime()));
    return cap / std::max(1, player.majorTransformationIntervals) + 1;
}

std::unique_ptr<RoundData> ParseRound(const RoundTexts& texts, const SettingsData& settings,
                                      std::string& error) {
    auto data = std::make_unique<RoundData>();
    auto art = ParseArt(texts.art, error);
    if (!art) return nullptr;
    data->art = std::move(*art);
    // Both art files go into one collection before anything looks up a picture.
    if (!AddArt(data->art, texts.charactersArt, error, kCharactersArtFile)) return nullptr;
    auto world = ParseWorld(texts.world, data->art, error);
    if (!world) return nullptr;
    data->world = std::move(*world);
    auto creatures = ParseCreatures(texts.creatures, data->art, data->world, error);
    if (!creatures) return nullptr;
    data->creatures = std::move(*creatures);
    auto player = ParsePlayer(texts.player, data->art, data->world, error);
    if (!player) return nullptr;
    data->player = std::move(*player);
    auto kits = ParseKits(texts.kits, data->creatures, error);
    if (!kits) return nullptr;
    data->kits = std::move(*kits);

    // The files must agree on how far the player can grow.
    const int cap = static_cast<int>(std::floor(data->player.experienceCurve.LastTime()));
    // Missing global settings count as no levels at all, so they fail the next check.
    const int levels =
        settings.global ? static_cast<int>(settings.global->progressionSettings.size()) : 0;
    // Levels start at 0, so a cap of 9 needs 10 entries. Extra entries are accepted.
    if (levels < cap + 1) {
        error = "settings.json: progression: expected an entry for every level up to the cap " +
                std::to_string(cap) + " of player.json, found " + std::to_string(levels);
        return nullptr;
    }
    if (data->creatures.mine.level <= cap) {
        error = "creatures.json: mine.level: expected a level above the cap " +
                std::to_string(cap) + " of player.json (a mine is never eaten), found " +
                std::to_string(data->creatures.mine.level);
        return nullptr;
    }
    const int stages = data->StageCount();
    if (static_cast<int>(data->kits.stages.size()) < stages) {
        error = "kits.json: stages: expected " + std::to_string(stages) +
                " stages (one per evolution stage), found " +
                std::to_string(data->kits.stages.size());
        return nullptr;
    }
    if (static_cast<int>(data->world.backgrounds.size()) < stages) {
        error = "world.json: backgrounds: expected " + std::to_string(stages) +
                " tile sets (one per evolution stage), found " +
                std::to_string(data->world.backgrounds.size());
        return nullptr;
    }
    return data;
}

// Stops at the first file that fails, so the texts may be partly filled when this returns false.
bool ReadRoundTexts(RoundTexts& out, std::string& error) {
    std::pair<const char*, std::string*> files[] = {
        {"art.json", &out.art},       {kCharactersArtFile, &out.charactersArt},
        {"world.json", &out.world},   {"creatures.json", &out.creatures},
        {"player.json", &out.player}, {"kits.json", &out.kits}};
    for (auto& [name, text] : files) {
        auto t = LoadDesignerText(name, error);
        if (!t) return false;
        *text = std::move(*t);
    }
    return true;
}

std::unique_ptr<RoundData> LoadRound(const SettingsData& settings, std::string& error) {
    RoundTexts texts;
    if (!ReadRoundTexts(texts, error)) return nullptr;
    return ParseRound(texts, settings, error);
}

} // namespace content

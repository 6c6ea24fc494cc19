#pragma once
// What the fuzz targets share: the shipped designer files (the readers that check names
// against other files get the shipped ones), and the rule every reader keeps.
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include "content/ArtData.h"
#include "content/AudioData.h"
#include "content/EnemyData.h"
#include "content/WorldData.h"
#include "engine/core/Log.h"

#ifndef FINFEAST_FUZZ_ASSETS
#define FINFEAST_FUZZ_ASSETS "assets"
#endif

namespace fuzzsupport {

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

inline std::string Shipped(const std::string& name) {
    std::ifstream in(std::string(FINFEAST_FUZZ_ASSETS) + "/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A refusal must come with exactly one line saying why; anything else is a fault.
inline void Check(bool ok, const std::string& error) {
    if (!ok && (error.empty() || error.find('\n') != std::string::npos)) std::abort();
}

inline void Quiet() {
    engine::Log::SetEnabled(false);
}

inline const content::ArtLibrary& Art() {
    static const content::ArtLibrary art = [] {
        std::string e;
        auto a = content::ParseArt(Shipped("art.json"), e);
        if (!a) std::abort();
        return *a;
    }();
    return art;
}

// art.json with the characters' own pictures added, as the roster reads them.
inline const content::ArtLibrary& CharacterArt() {
    static const content::ArtLibrary art = [] {
        content::ArtLibrary a = Art();
        std::string e;
        if (!content::AddArt(a, Shipped(content::kCharactersArtFile), e,
                             content::kCharactersArtFile))
            std::abort();
        return a;
    }();
    return art;
}

// audio.json alone (the voices are added to a copy of it).
inline const content::AudioData& Audio() {
    static const content::AudioData audio = [] {
        std::string e;
        auto a = content::ParseAudio(Shipped("audio.json"), e);
        if (!a) std::abort();
        return *a;
    }();
    return audio;
}

// Whether a name is a shipped sound (audio.json or voices.json): what a roster's voices name.
inline bool IsShippedSound(std::string_view name) {
    static const std::set<std::string, std::less<>> names = [] {
        content::AudioData all = Audio();
        std::string e;
        if (!content::AddAudioItems(all, Shipped(content::kVoicesFile), e, content::kVoicesFile))
            std::abort();
        std::set<std::string, std::less<>> out;
        for (const auto& item : all.items)
            out.insert(item.name);
        return out;
    }();
    return names.count(name) != 0;
}

inline const content::WorldData& World() {
    static const content::WorldData world = [] {
        std::string e;
        auto w = content::ParseWorld(Shipped("world.json"), Art(), e);
        if (!w) std::abort();
        return *w;
    }();
    return world;
}

inline const content::CreatureData& Creatures() {
    static const content::CreatureData creatures = [] {
        std::string e;
        auto c = content::ParseCreatures(Shipped("creatures.json"), Art(), World(), e);
        if (!c) std::abort();
        return *c;
    }();
    return creatures;
}

} // namespace fuzzsupport

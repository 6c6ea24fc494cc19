/*
 * Turns a tank fish record into JSON text and back. Loading goes through LoadOrDefault, which
 * hands the text to FromJson for a strict all-or-nothing read and then decides what to replace.
 * The collection time stays text in the record and is parsed on request, so a bad date is found
 * after the JSON itself has been accepted.
 */
#include "game/economy/SaveData.h"

#include <limits>

#include "engine/core/Log.h"
#include "engine/storage/Json.h"

namespace game {
namespace {
// Rejects a number outside the 32-bit range instead of wrapping it: 2147483648 gives nullopt. The
// argument to AsInt lies outside that range too, so it could never pass for a real value.
std::optional<int32_t> ReadInt32(const engine::Json& v) {
    if (!v.IsInt()) return std::nullopt;
    std::int64_t i = v.AsInt(std::numeric_limits<std::int64_t>::min());
    if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(i);
}
} // namespace

std::string SaveData::ToJson() const {
    engine::Json j = engine::Json::Object();
    j.Set("level", engine::Json::Int(level));
    j.Set("fishFoodUsed", engine::Json::Int(fishFoodUsed));
    j.Set("lastCollectTime", engine::Json::String(lastCollectTime));
    return j.Dump();
}

std::optional<SaveData> SaveData::FromJson(std::string_view text) {
    std::optional<engine::Json> j = engine::Json::Parse(text);
    if (!j || !j->IsObject()) return std::nullopt;
    std::optional<int32_t> level = ReadInt32(j->Get("level"));
    std::optional<int32_t> food = ReadInt32(j->Get("fishFoodUsed"));
    engine::Json time = j->Get("lastCollectTime");
    // The record is filled in only after all three members have passed, so a caller never gets a
    // half-read one.
    if (!level || !food || !time.IsString()) return std::nullopt;
    SaveData d;
    d.level = *level;
    d.fishFoodUsed = *food;
    d.lastCollectTime = time.AsString();
    return d;
}

SaveData SaveData::Default(const engine::DateTime& now) {
    SaveData d;
    d.level = 1;
    d.fishFoodUsed = 0;
    d.lastCollectTime = now.ToString();
    return d;
}

SaveData SaveData::LoadOrDefault(std::string_view text, const engine::DateTime& now) {
    if (text.empty()) return Default(now);
    std::optional<SaveData> d = FromJson(text);
    if (!d) {
        // Quote only the start: a damaged record can be any length.
        constexpr std::size_t kQuote = 120;
        engine::Log::Warning("Unreadable tank fish record, starting it afresh: " +
                             std::string(text.substr(0, kQuote)));
        return Default(now);
    }
    // Only the date is replaced here: a record with level 3, food 7 and the date text "soon" keeps
    // its 3 and 7.
    if (!d->LastCollectTime()) {
        engine::Log::Warning("Unreadable last collection time \"" + d->lastCollectTime +
                             "\" in a tank fish record; counting from now");
        d->lastCollectTime = now.ToString();
    }
    return *d;
}

std::optional<engine::DateTime> SaveData::LastCollectTime() const {
    return engine::DateTime::Parse(lastCollectTime);
}

} // namespace game

/*
 * Converts eggs to and from their stored JSON, makes new ones and tells how long each has left to
 * wait. Deserialize checks everything before it builds an Egg, so a bad record gives nullopt and
 * never a half-filled egg. unlockTime is the value the countdown works from; unlockTimeStr is its
 * text form, refreshed by Serialize and read back by Init, which also caps the wait.
 */
#include "game/characters/Egg.h"

#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/storage/Json.h"
#include "game/core/SettingsContainer.h"
#include "game/economy/TimeValidator.h"

namespace game {

namespace {
constexpr std::string_view kRarityNames[] = {"Common", "Rare", "Epic", "Spooky"};

void WarnUnreadable(std::string_view text, std::string_view why) {
    constexpr std::size_t kQuote = 120; // a damaged record can be any length
    engine::Log::Warning("Unreadable egg record (" + std::string(why) +
                         "): " + std::string(text.substr(0, kQuote)));
}
} // namespace

// A value outside the table gives an empty view instead of an out-of-bounds read.
std::string_view RarityName(Egg::Rarity r) {
    const int i = static_cast<int>(r);
    return i >= 0 && i < 4 ? kRarityNames[i] : std::string_view{};
}

std::optional<Egg::Rarity> RarityFromName(std::string_view name) {
    for (int i = 0; i < 4; ++i)
        if (kRarityNames[i] == name) return static_cast<Egg::Rarity>(i);
    return std::nullopt;
}

// Not const: the text is rebuilt from unlockTime first, because a watched video moves unlockTime
// alone.
std::string Egg::Serialize() {
    unlockTimeStr = unlockTime.ToString();
    engine::Json j = engine::Json::Object();
    j.Set("unlockTimeStr", engine::Json::String(unlockTimeStr));
    j.Set("eggRarity", engine::Json::Int(static_cast<int>(eggRarity)));
    j.Set("ID", engine::Json::Int(ID));
    return j.Dump();
}

std::optional<Egg> Egg::Deserialize(std::string_view text) {
    std::optional<engine::Json> j = engine::Json::Parse(text);
    if (!j || !j->IsObject()) {
        WarnUnreadable(text, "not a JSON object");
        return std::nullopt;
    }
    engine::Json time = j->Get("unlockTimeStr");
    engine::Json rarity = j->Get("eggRarity");
    engine::Json id = j->Get("ID");
    if (!time.IsString() || !rarity.IsInt() || !id.IsInt()) {
        WarnUnreadable(text, "a member is missing or of the wrong kind");
        return std::nullopt;
    }
    // Both numbers stay in 64 bits until their ranges are checked; 4294967296 narrowed to 32 bits
    // first would turn into 0 and pass.
    const std::int64_t r = rarity.AsInt();
    const std::int64_t i = id.AsInt();
    if (r < 0 || r >= static_cast<int>(Rarity::Count)) {
        WarnUnreadable(text, "no such rarity");
        return std::nullopt;
    }
    // Negative numbers must not get in, as HatchingUI uses -1 for "no egg".
    if (i < 0 || i > std::numeric_limits<int32_t>::max()) {
        WarnUnreadable(text, "egg number out of range");
        return std::nullopt;
    }
    std::optional<engine::DateTime> when = engine::DateTime::Parse(time.AsString());
    if (!when) {
        WarnUnreadable(text, "the unlock time is not a date-time");
        return std::nullopt;
    }
    Egg e;
    e.unlockTimeStr = time.AsString();
    e.unlockTime = *when;
    e.eggRarity = static_cast<Rarity>(r);
    e.ID = static_cast<int32_t>(i);
    return e;
}

void Egg::Init(const engine::DateTime& now, float eggMinutesOfRarity) {
    // Text that does not parse leaves unlockTime as it was.
    if (auto t = engine::DateTime::Parse(unlockTimeStr)) unlockTime = *t;
    const double minutesLeft =
        static_cast<double>(engine::DateTime::TotalSecondsBetween(now, unlockTime)) / 60.0;
    // With a limit of 30 minutes, an egg that shows 90 minutes left is moved to now plus 1800
    // seconds, while one with 20 left keeps its time.
    if (minutesLeft > eggMinutesOfRarity)
        unlockTime = now.AddSeconds(static_cast<std::int64_t>(eggMinutesOfRarity * 60.0));
}

void Egg::Init() {
    const GlobalSettings* g = SettingsContainer::Get();
    // Without settings the limit is 0, so an egg still waiting becomes ready now.
    Init(TimeValidator::Instance().GetRealTime(), g ? g->unlockTimers[eggRarity] : 0.0f);
}

Egg Egg::NewEgg(int n, int32_t id, const engine::DateTime& now, const GlobalSettings& settings) {
    Egg e;
    if (n >= 0 && static_cast<size_t>(n) < settings.presetUnlockRarities.size())
        e.eggRarity = settings.presetUnlockRarities[static_cast<size_t>(n)];
    else
        e.eggRarity = static_cast<Rarity>(engine::Random::Range(0, 4));
    // Minutes may be fractional: 1.5 becomes 90 seconds, and a part of a second is cut off.
    e.unlockTime =
        n == 0
            ? now
            : now.AddSeconds(static_cast<std::int64_t>(settings.unlockTimers[e.eggRarity] * 60.0));
    e.unlockTimeStr = e.unlockTime.ToString();
    e.ID = id;
    return e;
}

int64_t Egg::SecondsRemaining(const engine::DateTime& now) const {
    return engine::DateTime::TotalSecondsBetween(now, unlockTime);
}

} // namespace game

/*
 * Keeps pending preference values in three typed maps and lets reads look there before the store.
 * Every public method reaches the maps through B(), which also ties them to the current scene.
 * Values set during a scene must be flushed before it ends, because its teardown empties the maps
 * without writing them.
 */
#include "game/economy/SaveHandler.h"

#include "engine/core/SceneContext.h"
#include "engine/storage/PlayerPrefs.h"

namespace game {
namespace {
// Ordered maps so a flush writes keys in one repeatable order.
struct Buffers {
    // The transparent comparator std::less<> lets find and contains take a string_view without
    // building a std::string.
    std::map<std::string, int32_t, std::less<>> ints;
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, std::string, std::less<>> strings;

    void Clear() {
        ints.clear();
        floats.clear();
        strings.clear();
    }
};

Buffers& Store() {
    static Buffers buffers;
    return buffers;
}

// Held in the context of every scene that uses the buffers; the scene's end empties them, as
// its unflushed values belong to it.
struct SceneUse {
    SceneUse() = default;
    // Not copyable, since destroying a copy would empty the buffers while the scene is still
    // running.
    SceneUse(const SceneUse&) = delete;
    SceneUse& operator=(const SceneUse&) = delete;
    ~SceneUse() { Store().Clear(); }
};

// With no current scene nothing is registered, and the values stay until a flush, a delete or the
// end of a later scene that used the buffers.
Buffers& B() {
    if (engine::SceneContext* c = engine::CurrentContext()) c->Data<SceneUse>();
    return Store();
}

// The key text is copied only when the entry is new. The value is forwarded in just one of the two
// branches, so it is never used after being moved.
template <class Map, class V> void Put(Map& map, std::string_view key, V&& value) {
    auto it = map.find(key);
    if (it != map.end())
        it->second = std::forward<V>(value);
    else
        map.emplace(std::string(key), std::forward<V>(value));
}

template <class Map> void Erase(Map& map, std::string_view key) {
    auto it = map.find(key);
    if (it != map.end()) map.erase(it);
}
} // namespace

void SaveHandler::SetInt(std::string_view key, int32_t value) {
    Put(B().ints, key, value);
}

void SaveHandler::SetFloat(std::string_view key, float value) {
    Put(B().floats, key, value);
}

void SaveHandler::SetString(std::string_view key, std::string_view value) {
    Put(B().strings, key, std::string(value));
}

int32_t SaveHandler::GetInt(std::string_view key, int32_t def) {
    auto it = B().ints.find(key);
    // The repeated B() call returns the same static buffers, so the iterator and end() belong to
    // one map. With 5 buffered and 3 in the store the result is 5; a value buffered as a float
    // under this key is not considered.
    return it != B().ints.end() ? it->second : engine::PlayerPrefs::GetInt(key, def);
}

float SaveHandler::GetFloat(std::string_view key, float def) {
    auto it = B().floats.find(key);
    return it != B().floats.end() ? it->second : engine::PlayerPrefs::GetFloat(key, def);
}

std::string SaveHandler::GetString(std::string_view key, std::string_view def) {
    auto it = B().strings.find(key);
    return it != B().strings.end() ? it->second : engine::PlayerPrefs::GetString(key, def);
}

bool SaveHandler::HasKey(std::string_view key) {
    const Buffers& b = B();
    if (b.ints.contains(key) || b.floats.contains(key) || b.strings.contains(key)) return true;
    return engine::PlayerPrefs::HasKey(key);
}

void SaveHandler::DeleteKey(std::string_view key) {
    Buffers& b = B();
    // The buffers must lose the key as well, or the next Flush would write it back into the store.
    Erase(b.ints, key);
    Erase(b.floats, key);
    Erase(b.strings, key);
    if (engine::PlayerPrefs::HasKey(key)) engine::PlayerPrefs::DeleteKey(key);
}

void SaveHandler::DeleteAll() {
    B().Clear();
    engine::PlayerPrefs::DeleteAll();
}

void SaveHandler::Flush(bool /*force*/) {
    Buffers& b = B();
    for (const auto& [key, value] : b.ints)
        engine::PlayerPrefs::SetInt(key, value);
    for (const auto& [key, value] : b.floats)
        engine::PlayerPrefs::SetFloat(key, value);
    for (const auto& [key, value] : b.strings)
        engine::PlayerPrefs::SetString(key, value);
    // Emptied only after all three loops have copied their values into the store, and before the
    // single commit that covers them all.
    b.Clear();
    engine::PlayerPrefs::Save();
}

// The reference is to the live map, not a snapshot: later sets show up in it, and a flush or the
// scene's end empties it.
const std::map<std::string, int32_t, std::less<>>& SaveHandler::intDict() {
    return B().ints;
}
const std::map<std::string, float, std::less<>>& SaveHandler::floatDict() {
    return B().floats;
}
const std::map<std::string, std::string, std::less<>>& SaveHandler::stringDict() {
    return B().strings;
}

} // namespace game

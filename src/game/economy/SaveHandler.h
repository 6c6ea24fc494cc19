#pragma once
// A small write-back buffer in front of the preference store (the tutorial's progress goes
// through it). Buffered values are seen by reads at once but reach the store only at Flush,
// which also commits the store to disk. The three typed buffers are independent: one key may
// sit in more than one, and each is written with its own type.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace game {

class SaveHandler {
public:
    SaveHandler() = delete;

    // Buffer a value, replacing any buffered one; the store is not touched.
    static void SetInt(std::string_view key, int32_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    // The buffered value of that type, else the store's value of that type, else `def`.
    static int32_t GetInt(std::string_view key, int32_t def = 0);
    static float GetFloat(std::string_view key, float def = 0.0f);
    static std::string GetString(std::string_view key, std::string_view def = {});

    // Buffered under any type, else the store's answer.
    static bool HasKey(std::string_view key);
    // Drops the key from every buffer and from the store.
    static void DeleteKey(std::string_view key);
    // Empties the buffers, then the whole store.
    static void DeleteAll();

    // Writes the int, then float, then text buffers into the store, empties them and commits.
    // `force` is kept for callers that pass it; every flush writes.
    static void Flush(bool force = false);

    // What is waiting for the next flush (read-only views for diagnostics and tests).
    static const std::map<std::string, int32_t, std::less<>>& intDict();
    static const std::map<std::string, float, std::less<>>& floatDict();
    static const std::map<std::string, std::string, std::less<>>& stringDict();
};

} // namespace game

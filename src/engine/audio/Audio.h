#pragma once
// The sound toolkit: named items in named categories, played as instances from a fixed pool.
// Process-wide; headless runs keep this state exactly and make no sound.
//
// Behaviour worth knowing:
//   - Play always starts a new instance, also of a looping item that is already playing;
//     callers that want one copy ask IsPlaying first.
//   - An instance in a paused category is still playing (IsPlaying is true) but does not
//     advance; Play into a paused category starts the instance paused.
//   - Categories may have a parent (for master volumes): a category's effective volume is
//     its own times its ancestors', and pausing a category pauses its descendants too.
//   - Pool exhaustion: when all kMaxInstances are in use, Play stops the oldest non-looping
//     instance and reuses its slot; if every instance loops, Play is refused (invalid handle,
//     one warning per item).
//   - Unknown item and category names are bad data: a warning once per name, then a safe
//     value (invalid handle, false, volume 1 for a category) and no change.
//   - Volumes are clamped to 0..1. The backend hears of every effective-volume change.
// The frame loop calls Update with the unscaled frame time after the scene steps.
#include <string_view>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioHandle.h"
#include "engine/audio/AudioItemDesc.h"

namespace engine {

class Audio {
public:
    static constexpr int kMaxInstances = 64;

    // Registration from designer data. A category must exist before its items and children;
    // an item naming an unknown category creates it at volume 1, with a warning. Duplicate
    // names keep the first registration (warning). Returns the index of the item.
    static void RegisterCategory(std::string_view name, float defaultVolume,
                                 std::string_view parent = {});
    static int RegisterItem(const AudioItemDesc& desc);
    // Stops everything and forgets every item and category. The backend stays installed.
    static void Clear();

    // Not owned; must outlive its installation. nullptr = no device: headless runs install
    // none and still get exact state. Swapping tells the old backend to stop every live
    // instance and the new one to start (and pause) them.
    static void SetBackend(AudioBackend* backend);

    static AudioHandle Play(std::string_view name);
    static void Stop(std::string_view name); // every instance of the item
    static void Stop(AudioHandle handle);
    static bool IsPlaying(std::string_view name);
    static bool IsPlaying(AudioHandle handle);
    static void SetVolume(AudioHandle handle, float volume);
    static float GetVolume(AudioHandle handle);          // the handle's own volume; 0 if stale
    static float GetEffectiveVolume(AudioHandle handle); // what the device plays at; 0 if stale
    static float GetTime(AudioHandle handle);            // seconds played so far; 0 if stale

    static void PauseCategory(std::string_view name);
    static void UnpauseCategory(std::string_view name);
    static bool IsCategoryPaused(std::string_view name);
    static float GetCategoryVolume(std::string_view name);
    static void SetCategoryVolume(std::string_view name, float volume);

    static void Update(float unscaledDt);
    static int PlayingCount();

    // For backends: items by index, in registration order.
    static int ItemCount();
    static const AudioItemDesc& GetItem(int index);
    static int FindItem(std::string_view name); // -1 when unknown (no warning)

    // Clear, drop the backend and start handle numbering afresh.
    static void Reset();
};

} // namespace engine

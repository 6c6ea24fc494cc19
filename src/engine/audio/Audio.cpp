/*
 * Keeps the engine's own record of which sounds play, how loud and for how long, and mirrors it to
 * an optional backend. Items belong to categories, which form a tree; an instance's effective
 * volume and pause state come from its item, its own volume and the whole category chain. Play
 * takes a pool slot and returns a handle, Update ages the instances and ends finished one-shots,
 * and category changes are pushed to live instances at once. All of it lives in one shared State,
 * so it works the same with no backend installed. Categories must be registered before others name
 * them as parent.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"

namespace engine {
namespace {

// Lets Play(std::string_view) find names without building a std::string.
struct NameHash {
    using is_transparent = void;
    // Stored std::string keys convert to string_view here, so a stored name and a looked-up view
    // of the same text hash alike.
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using NameMap = std::unordered_map<std::string, int, NameHash, std::equal_to<>>;
using NameSet = std::unordered_set<std::string, NameHash, std::equal_to<>>;

constexpr uint32_t kSlotBits = 6;
// Find masks a handle with kMaxInstances - 1, which works only while the pool size is exactly this
// power of two.
static_assert((1 << kSlotBits) == Audio::kMaxInstances, "slot bits must cover the pool");

struct Category {
    std::string name;
    float defaultVolume = 1;
    float volume = 1;
    bool paused = false;
    // Index into State::categories, -1 for a root. A parent is registered before its child, so its
    // index is smaller and walking up the chain always ends.
    int parent = -1;
};

struct Item {
    AudioItemDesc desc;
    int category = 0;
};

struct Instance {
    uint32_t id = 0; // 0 = free slot
    int item = -1;
    float time = 0;
    float volume = 1;    // the handle's own volume
    // Compared with the newly computed volume so the backend hears only about changes.
    float effective = 0; // last value told to the backend
    // Derived from the category chain; there is no pause per handle.
    bool paused = false;
    uint64_t startOrder = 0;
};

// The maps hold indices into the two vectors. Entries are only appended until Clear empties
// vectors and maps together, so an index stays right in between.
struct State {
    std::vector<Item> items;
    std::vector<Category> categories;
    NameMap itemByName;
    NameMap categoryByName;
    NameSet warnedItems;
    NameSet warnedCategories;
    NameSet warnedPoolFull;
    std::array<Instance, Audio::kMaxInstances> pool{};
    uint32_t serial = 0;
    uint64_t startOrder = 0;
    // Count of used pool slots, raised in Play and lowered in Release; other code must not free a
    // slot without Release.
    int playing = 0;
    AudioBackend* backend = nullptr;
};

State& S() {
    // Built on the first call, so it is ready even when another static initialiser asks for it.
    static State s;
    return s;
}

const bool g_registered = StaticReset::Register([] { Audio::Reset(); });

float ClampVolume(float v) {
    // Written as a negated test because every comparison with NaN is false; v <= 0 would let NaN
    // through.
    if (!(v > 0)) return 0; // also NaN
    return v > 1 ? 1 : v;
}

// Logs once per name and set; Clear empties the sets, after which the same name can warn again.
void WarnOnce(NameSet& set, std::string_view name, std::string_view what) {
    if (set.find(name) != set.end()) return;
    set.emplace(name);
    std::string msg(what);
    msg += " '";
    msg += name;
    msg += "'";
    Log::Warning(msg);
}

int FindCategory(std::string_view name) {
    State& s = S();
    auto it = s.categoryByName.find(name);
    return it == s.categoryByName.end() ? -1 : it->second;
}

int CategoryOrWarn(std::string_view name) {
    int c = FindCategory(name);
    if (c < 0) WarnOnce(S().warnedCategories, name, "Audio: unknown category");
    return c;
}

int ItemOrWarn(std::string_view name) {
    int i = Audio::FindItem(name);
    if (i < 0) WarnOnce(S().warnedItems, name, "Audio: unknown item");
    return i;
}

// Multiplies from the category up to its root: a category at 0.5 under a parent at 0.4 gives 0.2.
// An index of -1 gives 1.
float ChainVolume(int c) {
    const State& s = S();
    float v = 1;
    for (; c >= 0; c = s.categories[c].parent)
        v *= s.categories[c].volume;
    return v;
}

// One paused ancestor is enough, so unpausing a child under a paused parent leaves its sounds
// paused.
bool ChainPaused(int c) {
    const State& s = S();
    for (; c >= 0; c = s.categories[c].parent)
        if (s.categories[c].paused) return true;
    return false;
}

float EffectiveVolume(const Instance& inst) {
    const Item& item = S().items[inst.item];
    return item.desc.volume * inst.volume * ChainVolume(item.category);
}

Instance* Find(AudioHandle h) {
    if (!h.valid()) return nullptr;
    // The low bits pick the slot and the full id must then match, so a handle whose slot was freed
    // or reused finds nothing.
    Instance& inst = S().pool[h.id & (Audio::kMaxInstances - 1)];
    return inst.id == h.id ? &inst : nullptr;
}

void Release(Instance& inst) {
    State& s = S();
    // The handle is copied first because the id is cleared before the backend is told to stop that
    // voice.
    AudioHandle h{inst.id};
    inst.id = 0;
    inst.item = -1;
    --s.playing;
    if (s.backend) s.backend->Stop(h);
}

// Brings every live instance's volume and pause state in line with the categories.
void RefreshInstances() {
    State& s = S();
    for (Instance& inst : s.pool) {
        if (!inst.id) continue;
        AudioHandle h{inst.id};
        float v = EffectiveVolume(inst);
        if (v != inst.effective) {
            inst.effective = v;
            if (s.backend) s.backend->SetVolume(h, v);
        }
        bool paused = ChainPaused(s.items[inst.item].category);
        if (paused != inst.paused) {
            inst.paused = paused;
            if (s.backend) paused ? s.backend->Pause(h) : s.backend->Resume(h);
        }
    }
}

Instance* FreeSlot(std::string_view name) {
    State& s = S();
    for (Instance& inst : s.pool)
        if (!inst.id) return &inst;
    // Full: a one-shot that started longest ago matters least; loops are never cut.
    Instance* oldest = nullptr;
    // Reached only when no slot is free, so every inst.item is a valid index here.
    for (Instance& inst : s.pool)
        if (!s.items[inst.item].desc.loop && (!oldest || inst.startOrder < oldest->startOrder))
            oldest = &inst;
    if (!oldest) {
        WarnOnce(s.warnedPoolFull, name, "Audio: every voice is a loop, not playing");
        return nullptr;
    }
    // Ends the old sound fully, backend and count included, before Play fills the slot.
    Release(*oldest);
    return oldest;
}

} // namespace

void Audio::RegisterCategory(std::string_view name, float defaultVolume, std::string_view parent) {
    State& s = S();
    if (FindCategory(name) >= 0) {
        Log::Warning("Audio: category '" + std::string(name) +
                     "' registered twice; kept the first");
        return;
    }
    int parentIndex = -1;
    if (!parent.empty()) {
        // Looked up before the new category is added, so a category cannot become its own parent.
        parentIndex = FindCategory(parent);
        if (parentIndex < 0)
            Log::Warning("Audio: category '" + std::string(name) + "' names unknown parent '" +
                         std::string(parent) + "'; it has none");
    }
    Category c;
    c.name = std::string(name);
    c.defaultVolume = c.volume = ClampVolume(defaultVolume);
    c.parent = parentIndex;
    s.categoryByName.emplace(c.name, static_cast<int>(s.categories.size()));
    s.categories.push_back(std::move(c));
}

int Audio::RegisterItem(const AudioItemDesc& desc) {
    State& s = S();
    // FindItem is used rather than ItemOrWarn because a name not found is the normal case here.
    if (int existing = FindItem(desc.name); existing >= 0) {
        Log::Warning("Audio: item '" + desc.name + "' registered twice; kept the first");
        return existing;
    }
    int category = FindCategory(desc.category);
    if (category < 0) {
        Log::Warning("Audio: item '" + desc.name + "' names unknown category '" + desc.category +
                     "'; created it at volume 1");
        RegisterCategory(desc.category, 1);
        category = FindCategory(desc.category);
    }
    Item item{desc, category};
    item.desc.volume = ClampVolume(desc.volume);
    // Negated so that NaN counts as bad along with negative lengths. Loops get no warning since
    // Update never reads their length.
    if (!(desc.length >= 0)) {
        if (!desc.loop)
            Log::Warning("Audio: item '" + desc.name + "' has a bad length; it ends at once");
        item.desc.length = 0;
    }
    int index = static_cast<int>(s.items.size());
    s.itemByName.emplace(desc.name, index);
    s.items.push_back(std::move(item));
    return index;
}

void Audio::Clear() {
    State& s = S();
    // Must come before the items are cleared. The backend and the serial survive a Clear, so old
    // handles do not match the plays that follow.
    for (Instance& inst : s.pool)
        if (inst.id) Release(inst);
    s.items.clear();
    s.categories.clear();
    s.itemByName.clear();
    s.categoryByName.clear();
    s.warnedItems.clear();
    s.warnedCategories.clear();
    s.warnedPoolFull.clear();
}

void Audio::SetBackend(AudioBackend* backend) {
    State& s = S();
    if (backend == s.backend) return;
    // The old device lets go of its voices and the new one picks up what is playing, so a
    // backend always knows every live instance, whenever it was installed.
    for (Instance& inst : s.pool) {
        if (!inst.id) continue;
        AudioHandle h{inst.id};
        if (s.backend) s.backend->Stop(h);
        if (backend) {
            // The effective volume is handed over as it stands, and a paused instance is started
            // and then paused, the same order as in Play.
            backend->Start(h, inst.item, inst.effective);
            if (inst.paused) backend->Pause(h);
        }
    }
    s.backend = backend;
}

AudioHandle Audio::Play(std::string_view name) {
    State& s = S();
    int item = ItemOrWarn(name);
    if (item < 0) return {};
    Instance* slot = FreeSlot(name);
    if (!slot) return {};
    auto slotIndex = static_cast<uint32_t>(slot - s.pool.data());
    // Serial numbers make each play's id unique, so handles of a reused slot go stale.
    if (++s.serial >= (1u << (32 - kSlotBits))) s.serial = 1;
    // With serial 3 and slot 5 the id is 3 * 64 + 5 = 197, and 197 & 63 gives back 5. The serial
    // is at least 1, so an id is never 0, the mark of a free slot.
    slot->id = (s.serial << kSlotBits) | slotIndex;
    slot->item = item;
    slot->time = 0;
    slot->volume = 1;
    slot->startOrder = ++s.startOrder;
    // Needs item and volume set above. It also becomes the value later changes are compared with.
    slot->effective = EffectiveVolume(*slot);
    slot->paused = ChainPaused(s.items[item].category);
    ++s.playing;
    AudioHandle h{slot->id};
    if (s.backend) {
        s.backend->Start(h, item, slot->effective);
        if (slot->paused) s.backend->Pause(h);
    }
    return h;
}

void Audio::Stop(std::string_view name) {
    State& s = S();
    int item = ItemOrWarn(name);
    if (item < 0) return;
    // Ends every instance of the item, not just the latest.
    for (Instance& inst : s.pool)
        if (inst.id && inst.item == item) Release(inst);
}

void Audio::Stop(AudioHandle handle) {
    if (Instance* inst = Find(handle)) Release(*inst);
}

bool Audio::IsPlaying(std::string_view name) {
    State& s = S();
    int item = ItemOrWarn(name);
    if (item < 0) return false;
    return std::any_of(s.pool.begin(), s.pool.end(),
                       [item](const Instance& i) { return i.id && i.item == item; });
}

bool Audio::IsPlaying(AudioHandle handle) {
    return Find(handle) != nullptr;
}

void Audio::SetVolume(AudioHandle handle, float volume) {
    Instance* inst = Find(handle);
    if (!inst) return;
    // Stores the clamped volume even if the product stays the same, as under a category at 0, so
    // it takes effect once that category is raised.
    inst->volume = ClampVolume(volume);
    float v = EffectiveVolume(*inst);
    if (v != inst->effective) {
        inst->effective = v;
        if (S().backend) S().backend->SetVolume(handle, v);
    }
}

float Audio::GetVolume(AudioHandle handle) {
    const Instance* inst = Find(handle);
    return inst ? inst->volume : 0;
}

float Audio::GetEffectiveVolume(AudioHandle handle) {
    const Instance* inst = Find(handle);
    return inst ? inst->effective : 0;
}

float Audio::GetTime(AudioHandle handle) {
    const Instance* inst = Find(handle);
    return inst ? inst->time : 0;
}

void Audio::PauseCategory(std::string_view name) {
    int c = CategoryOrWarn(name);
    if (c < 0) return;
    // A flag, not a counter: two pauses are undone by one unpause. Refreshing also reaches sounds
    // in child categories.
    S().categories[c].paused = true;
    RefreshInstances();
}

void Audio::UnpauseCategory(std::string_view name) {
    int c = CategoryOrWarn(name);
    if (c < 0) return;
    S().categories[c].paused = false;
    RefreshInstances();
}

bool Audio::IsCategoryPaused(std::string_view name) {
    int c = CategoryOrWarn(name);
    // Reports the category's own flag only; a paused parent does not show here.
    return c >= 0 && S().categories[c].paused;
}

float Audio::GetCategoryVolume(std::string_view name) {
    int c = CategoryOrWarn(name);
    return c >= 0 ? S().categories[c].volume : 1;
}

void Audio::SetCategoryVolume(std::string_view name, float volume) {
    int c = CategoryOrWarn(name);
    if (c < 0) return;
    S().categories[c].volume = ClampVolume(volume);
    RefreshInstances();
}

void Audio::Update(float unscaledDt) {
    State& s = S();
    // Ignores zero, negative and NaN deltas, so time never runs backwards.
    if (!(unscaledDt > 0)) return;
    for (Instance& inst : s.pool) {
        if (!inst.id || inst.paused) continue;
        inst.time += unscaledDt;
        const AudioItemDesc& d = s.items[inst.item].desc;
        // Time is added before the test: a one-shot of length 1 at 0.9 ends on a delta of 0.1 or a
        // little more. A zero-length one-shot ends in the first update that finds it unpaused.
        // Loops keep adding time past their length.
        if (!d.loop && inst.time >= d.length) Release(inst);
    }
}

int Audio::PlayingCount() {
    return S().playing;
}

int Audio::ItemCount() {
    return static_cast<int>(S().items.size());
}

const AudioItemDesc& Audio::GetItem(int index) {
    State& s = S();
    FF_ASSERT(index >= 0 && index < static_cast<int>(s.items.size()),
              "audio item index out of range");
    // Refers into the item vector, so do not hold it across RegisterItem or Clear.
    return s.items[index].desc;
}

int Audio::FindItem(std::string_view name) {
    State& s = S();
    auto it = s.itemByName.find(name);
    return it == s.itemByName.end() ? -1 : it->second;
}

void Audio::Reset() {
    // Runs while the backend is still set, so it is told to stop each live voice before it is
    // forgotten.
    Clear();
    State& s = S();
    s.backend = nullptr;
    s.serial = 0;
    s.startOrder = 0;
}

} // namespace engine

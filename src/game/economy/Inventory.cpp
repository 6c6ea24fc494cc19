#include "game/economy/Inventory.h"

#include <cctype>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/SceneContext.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/ui/PopupMessageBase.h"

namespace game {

Inventory::Collection<Inventory::CurrencyTypes> Inventory::Currencies;
Inventory::Collection<Inventory::CollectibleTypes> Inventory::Collectibles;
Inventory::Collection<Inventory::FragmentTypes> Inventory::Fragments;

namespace {
// Held in the context of the scene that changed the inventory; its end forgets the lot.
struct SceneUse {
    SceneUse() = default;
    SceneUse(const SceneUse&) = delete;
    SceneUse& operator=(const SceneUse&) = delete;
    ~SceneUse() {
        Inventory::Currencies.Reset();
        Inventory::Collectibles.Reset();
        Inventory::Fragments.Reset();
    }
};

template <class E> void SaveAll(Inventory::Collection<E>& c) {
    using T = InventoryEnum<E>;
    for (std::size_t i = 0; i < T::names.size(); ++i)
        c.Save(static_cast<E>(static_cast<int32_t>(i) + T::first));
}

template <class E> void LoadAll(Inventory::Collection<E>& c) {
    using T = InventoryEnum<E>;
    for (std::size_t i = 0; i < T::names.size(); ++i)
        c.Load(static_cast<E>(static_cast<int32_t>(i) + T::first));
}
} // namespace

template <class E> void Inventory::Collection<E>::Load(E item) {
    Set(item, engine::PlayerPrefs::GetInt(Key(item), 0), false);
}

template <class E> void Inventory::Collection<E>::Save(E item) const {
    engine::PlayerPrefs::SetInt(Key(item), Get(item));
    // A saved amount is a reward or a purchase the player expects to keep; the commit runs at
    // the end of the frame, so a burst of them costs one.
    engine::PlayerPrefs::RequestSave();
}

template class Inventory::Collection<Inventory::CurrencyTypes>;
template class Inventory::Collection<Inventory::CollectibleTypes>;
template class Inventory::Collection<Inventory::FragmentTypes>;

void Inventory::UsedInScene() {
    if (engine::SceneContext* c = engine::CurrentContext()) c->Data<SceneUse>();
}

void Inventory::Save() {
    SaveAll(Currencies);
    SaveAll(Collectibles);
    SaveAll(Fragments);
}

void Inventory::Load() {
    LoadAll(Currencies);
    LoadAll(Collectibles);
    LoadAll(Fragments);
}

std::optional<Inventory::CurrencyTypes> Inventory::GetMaxCurrencyType(CurrencyTypes base) {
    std::string name(NameOf(base));
    name += "_Max";
    return ParseEnum<CurrencyTypes>(name);
}

void Inventory::ReportSubtractFailure(std::string_view memberName) {
    std::string name(memberName);
    engine::Log::Warning("Inventory item " + name + " is going into negative");

    for (char& ch : name)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (PopupMessageBase* window = PopupMessageBase::Window()) {
        PopupMessageBase::PopupInfo info;
        info.title = "Failed";
        info.message = "You don't have enough " + name + " to do that!";
        info.confirmButtonText = "Okay!";
        info.popupId = PopupIDs::SingleOption;
        window->PopupOrQueue(std::move(info));
    } else {
        // No popup window in this scene (tests, early start-up): the player just isn't told.
        engine::Log::Warning("No popup window to report the failed subtraction of " + name);
    }

    engine::Audio::Play("UI_Fail");
}

} // namespace game

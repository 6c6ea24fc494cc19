/*
 * Looks up the video page in Awake, then shows or hides it through two named invokables. The sound
 * plays even when there is no page.
 */
#include "game/ads/ShopScreen.h"

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game {

namespace {
// Searches depth first below root, so a match deep inside the first child wins over the second
// child itself. Root is not tested.
engine::GameObject* FindDescendant(engine::GameObject& root, std::string_view name) {
    for (engine::Transform* t : root.transform().children()) {
        engine::GameObject& child = t->gameObject();
        if (child.name == name) return &child;
        if (engine::GameObject* found = FindDescendant(child, name)) return found;
    }
    return nullptr;
}
} // namespace

ShopScreen::ShopScreen() {
    RegisterInvokable("OpenVideoShop", [this] { OpenVideoShop(); });
    RegisterInvokable("CloseVideoShop", [this] { CloseVideoShop(); });
}

void ShopScreen::Awake() {
    if (!videoShop) videoShop = FindDescendant(gameObject(), kVideoPageName);
}

void ShopScreen::OpenVideoShop() {
    if (engine::GameObject* page = videoShop.get()) page->SetActive(true);
    engine::Audio::Play("UI_Select");
}

void ShopScreen::CloseVideoShop() {
    if (engine::GameObject* page = videoShop.get()) page->SetActive(false);
    engine::Audio::Play("UI_Back");
}

bool ShopScreen::IsVideoShopOpen() const {
    const engine::GameObject* page = videoShop.get();
    // An open page under an inactive parent counts as closed.
    return page && page->activeInHierarchy();
}

} // namespace game

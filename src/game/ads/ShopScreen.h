#pragma once
// The shop screen's own component: it opens and closes the page of video offers (the child
// named "VideoShop"), which sits over the rest of the shop while open.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class ShopScreen : public engine::Component {
public:
    static constexpr std::string_view kVideoPageName = "VideoShop";

    engine::Ref<engine::GameObject> videoShop;

    ShopScreen();
    void OpenVideoShop();
    void CloseVideoShop();
    bool IsVideoShopOpen() const;

    void Awake() override;
};

} // namespace game

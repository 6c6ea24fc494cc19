#pragma once
// One layout of the popup window (a child object of the window): which popup id it serves and
// the elements a request can fill. Every text element that is set carries a UILocTextLabel on
// its own object, so the window hands it the English key and it shows the translation.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/PopupMessageBase.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
struct Sprite;
} // namespace engine

namespace game {

class PopupWindowContainer : public engine::Component {
public:
    using PopupIDs = game::PopupIDs;

    // ---- designer fields ----
    PopupIDs popupId = PopupIDs::Default;
    // Shown only for questions (requests with their own confirm callback); none for layouts
    // that always have one button.
    engine::Ref<engine::GameObject> cancelButton;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> messageText;
    engine::Ref<engine::Text> confirmButtonText;
    engine::Ref<engine::Image> largeImage;
    // The name of the layout's own picture; a name containing "null" marks a placeholder
    // that is hidden when a request brings no picture.
    std::string largeImageName;
    // The layout's confirm button; the window binds it (and the Button on cancelButton) to
    // PopupConfirmed / PopupCancelled when it collects its layouts. Layouts whose buttons do
    // something else (chest, shop offers, rate-us) leave it empty and wire their own.
    engine::Ref<engine::Button> confirmButton;

    // The picture the layout was designed with (taken the first time the window collects
    // the layout), so a request's picture never sticks to later requests.
    const std::shared_ptr<const engine::Sprite>& designedSprite() const { return m_designed; }
    void RememberDesign();

private:
    std::shared_ptr<const engine::Sprite> m_designed;
    bool m_remembered = false;
};

} // namespace game

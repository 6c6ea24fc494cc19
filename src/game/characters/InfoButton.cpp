/*
 * Builds a popup from the heading and body phrases, translated under the Menu category or left in
 * English when there is no LocManager, and hands it to the popup window if there is one.
 */
#include "game/characters/InfoButton.h"

#include "game/localisation/LocManager.h"
#include "game/ui/PopupMessageBase.h"

namespace game {

InfoButton::InfoButton() {
    RegisterInvokable("ShowInfo", [this] { ShowInfo(); });
}

void InfoButton::ShowInfo() {
    LocManager* loc = LocManager::Instance();
    auto tr = [loc](const std::string& s) {
        return loc ? loc->Get(LocManager::Categories::Menu, s) : s;
    };
    PopupMessageBase::PopupInfo info;
    info.title = tr(heading);
    info.message = tr(body);
    info.confirmButtonText = tr("Okay!");
    info.popupId = PopupIDs::SingleOption;
    if (PopupMessageBase* w = PopupMessageBase::Window()) w->PopupOrQueue(std::move(info));
}

} // namespace game

#include "game/hud/SetEORButtonsEnabled.h"

#include "game/hud/EOR_UI.h"

namespace game {

SetEORButtonsEnabled::SetEORButtonsEnabled() {
    // Designer-wired events pass the switch as text.
    RegisterInvokable("SetEnabled", [this](std::string_view arg) {
        SetEnabled(arg == "true" || arg == "True" || arg == "1");
    });
}

void SetEORButtonsEnabled::SetEnabled(bool Enabled) {
    if (EOR_UI* eor = EOR_UI::instance()) eor->SetButtonsEnabledForFTUE(Enabled);
}

} // namespace game

#pragma once
// A button that explains something in a one-button popup.
#include <string>

#include "engine/core/Component.h"

namespace game {

class InfoButton : public engine::Component {
public:
    std::string heading; // English phrases, shown translated
    std::string body;

    InfoButton();
    void ShowInfo();
};

} // namespace game

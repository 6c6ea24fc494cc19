#pragma once
// A button that opens the web page a table cell names (defaultUrlToOpen when the cell is
// empty, nothing when the key is missing).
#include <string>

#include "engine/core/Component.h"
#include "game/localisation/LocManager.h"

namespace game {

class LocalisedURLOpener : public engine::Component {
public:
    // ---- designer fields ----
    LocManager::Categories Category = LocManager::Categories::Menu;
    std::string englishText;
    std::string defaultUrlToOpen;

    // ---- run-time state ----
    std::string urlToOpen;

    LocalisedURLOpener();

    void Refresh();
    void OpenURL();
    void Start() override;
};

} // namespace game

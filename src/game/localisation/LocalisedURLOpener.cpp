/*
 * Resolves the address on start and on each language refresh and keeps it in urlToOpen, so a press
 * does no lookup.
 */
#include "game/localisation/LocalisedURLOpener.h"

#include "engine/host/Host.h"

namespace game {

LocalisedURLOpener::LocalisedURLOpener() {
    RegisterInvokable("OpenURL", [this] { OpenURL(); });
}

void LocalisedURLOpener::Start() {
    Refresh();
}

void LocalisedURLOpener::Refresh() {
    LocManager* loc = LocManager::Instance();
    bool extraFont = false;
    float factor = 1;
    if (!loc || !loc->Get(Category, englishText, urlToOpen, extraFont, factor)) {
        // Also covers a missing manager, where no lookup has emptied the previous address.
        urlToOpen.clear();
        return;
    }
    if (urlToOpen.empty()) urlToOpen = defaultUrlToOpen;
}

void LocalisedURLOpener::OpenURL() {
    engine::Host::Current().OpenURL(urlToOpen);
}

} // namespace game

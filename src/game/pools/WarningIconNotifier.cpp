/*
 * Finds the RectTransform on its own object and registers it, with the template, at the icon
 * manager.
 */
#include "game/pools/WarningIconNotifier.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/pools/WarningIconManager.h"

namespace game {

void WarningIconNotifier::Start() {
    auto* rt = gameObject().GetComponent<engine::RectTransform>();
    if (!rt) {
        engine::Log::Warning("WarningIconNotifier: '" + gameObject().name +
                             "' has no RectTransform");
        return;
    }
    // Init ignores this call while an earlier icon is alive, so copies change nothing.
    WarningIconManager::Init(rt, myTemplate);
}

} // namespace game

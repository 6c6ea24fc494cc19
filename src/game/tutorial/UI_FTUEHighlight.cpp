#include "game/tutorial/UI_FTUEHighlight.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/tutorial/StickToOtherTransformsPosition.h"

namespace game {

void UI_FTUEHighlight::Awake() {
    if (!rectTransform.alive()) rectTransform = gameObject().GetComponent<engine::RectTransform>();
    if (!followScript.alive())
        followScript = gameObject().GetComponent<StickToOtherTransformsPosition>();
}

void UI_FTUEHighlight::Init(engine::RectTransform* locator) {
    Awake();
    StickToOtherTransformsPosition* follow = followScript.get();
    if (!follow) {
        engine::Log::Error("Could not find StickToOtherTransformsPosition component on '" +
                           gameObject().name + "'");
        return;
    }
    follow->matchSize = true;
    follow->SetTarget(locator, {0, 0, 0});
}

} // namespace game

/*
 * Caches the object's text element at creation; after a failed lookup LabelText is empty, so code
 * using it must test it.
 */
#include "game/hud/UILabelBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

namespace game {

bool UILabelBase::FindLabelText() {
    LabelText = GetComponent<engine::Text>();
    if (LabelText) return true;
    engine::Log::Error("Could not find Text component attached to '" + gameObject().name + "'");
    return false;
}

void UILabelBase::Awake() {
    FindLabelText();
}

} // namespace game

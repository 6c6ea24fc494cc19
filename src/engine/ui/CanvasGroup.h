#pragma once
// Opacity and input switches for a whole subtree. Nested groups multiply their alpha and
// AND their flags, up to the first group that ignores its parents.
#include "engine/core/Component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The combined values that apply to an object (1 / true without any group).
    static float CombinedAlpha(const GameObject& obj);
    static bool AllowsRaycasts(const GameObject& obj);
    static bool AllowsInteraction(const GameObject& obj);
};

} // namespace engine

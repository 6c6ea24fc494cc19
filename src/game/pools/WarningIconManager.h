#pragma once
// Hands out the screen-edge warning icons that announce shooting fish. The designer's icon is
// the first one handed out; more are copied from it under the same parent when all are in use.
// The holder places the icon (its anchors) and gives it back with RecycleIcon.
//
// The operations are static and go to the scene's manager; without one they do nothing.
#include "engine/core/Component.h"
#include "engine/core/SceneContext.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/ui/RectTransform.h"
#include "game/pools/RecycleStack.h"

namespace engine {
class GameObject;
}

namespace game {

class WarningIconManager : public engine::Component,
                           public engine::SceneSingleton<WarningIconManager> {
public:
    // The manager of the scene, set at its creation step; null before and after.
    using engine::SceneSingleton<WarningIconManager>::instance;

    RecycleStack warningIcons;
    engine::Ref<engine::GameObject> iconParent;
    engine::Ref<engine::RectTransform> defaultIcon; // the designer's icon
    engine::TemplatePtr defaultIconTemplate;        // its recipe

    // An idle icon (shown), or a new copy under iconParent keeping its local placement. Null
    // when there is no manager or no icon has registered.
    static engine::RectTransform* GetIcon();
    static void RecycleIcon(engine::RectTransform* icon);
    static void RecycleIcon(engine::GameObject* icon);
    // The designer's icon registers; it is hidden and becomes the first icon handed out. Only
    // the first icon counts: copies carry the same notifier and must not register again.
    static void Init(engine::RectTransform* icon, engine::TemplatePtr iconTemplate);

    void Awake() override;
    void OnDestroy() override;
};

} // namespace game

#include "game/pools/WarningIconManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/pools/RecycleSupport.h"

namespace game {

void WarningIconManager::Awake() {
    ClaimInstance();
}

void WarningIconManager::OnDestroy() {
    ReleaseInstance();
}

void WarningIconManager::Init(engine::RectTransform* icon, engine::TemplatePtr iconTemplate) {
    WarningIconManager* self = instance();
    if (!self || !icon) return;
    // A copy handed out to a fish runs its notifier's first frame too; taking it here would
    // hide the icon the fish is showing and hand it out twice.
    if (self->defaultIcon.alive()) return;
    self->defaultIcon = icon;
    self->defaultIconTemplate = std::move(iconTemplate);
    if (!self->defaultIconTemplate)
        engine::Log::Warning("WarningIconManager: the icon '" + icon->gameObject().name +
                             "' has no template; only the icon itself can be handed out");
    self->iconParent = icon->gameObject().parent();
    self->warningIcons.Recycle(&icon->gameObject());
}

engine::RectTransform* WarningIconManager::GetIcon() {
    WarningIconManager* self = instance();
    if (!self) return nullptr;
    engine::GameObject* go = nullptr;
    if (self->defaultIconTemplate) {
        go = self->warningIcons.RetrieveOrCreate(*self->defaultIconTemplate, self->iconParent.get(),
                                                 false);
    } else {
        // Without a recipe only idle icons can be handed out.
        go = recycle::TakeLiveBack(self->warningIcons.Pool);
        if (go) go->SetActive(true);
    }
    if (!go) return nullptr;
    auto* rt = go->GetComponent<engine::RectTransform>();
    if (!rt) engine::Log::Warning("WarningIconManager: a warning icon has no RectTransform");
    return rt;
}

void WarningIconManager::RecycleIcon(engine::GameObject* icon) {
    WarningIconManager* self = instance();
    if (!self || !icon) return;
    self->warningIcons.Recycle(icon);
}

void WarningIconManager::RecycleIcon(engine::RectTransform* icon) {
    if (icon) RecycleIcon(&icon->gameObject());
}

} // namespace game

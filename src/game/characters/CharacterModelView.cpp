#include "game/characters/CharacterModelView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace game {

void CharacterModelView::OnEnable() {
    Refresh();
}

void CharacterModelView::Refresh() {
    const bool inCanvas = gameObject().GetComponentInParent<engine::Canvas>() != nullptr;
    if (engine::GameObject* w = worldModel.get()) w->SetActive(!inCanvas);
    if (engine::GameObject* u = uiModel.get()) u->SetActive(inCanvas);
}

} // namespace game

/*
 * Puts egg models on a podium and answers a click on it. Init instantiates the tank's egg
 * templates and keeps their animators indexed by rarity; PlayEgg and PlayAll switch states on
 * those, so before Init they find empty slots and do nothing. OnClick looks the egg up by eggID in
 * the tank at the time of the click.
 */
#include "game/tank/FishPodium.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/characters/HatchingUI.h"
#include "game/core/ITutorial.h"
#include "game/economy/TimeValidator.h"
#include "game/tank/FishTank.h"
#include "game/tank/TankStage.h"
#include "game/tank/FishTankSwimmingFish.h"
#include "game/ui/PanelManager.h"

namespace game {

void FishPodium::Init(TankStage* owner) {
    // The owner is refreshed on every call; only the model creation below is limited to the first.
    stage = owner;
    if (initialized) return;
    initialized = true;
    FishTank* tank = FishTank::instance();
    if (!tank) return;
    engine::GameObject* at = eggLocator ? eggLocator.get() : &gameObject();
    EggAnimator.assign(4, nullptr);
    for (size_t i = 0; i < tank->eggTemplates.size() && i < 4; ++i) {
        // A missing template leaves a null at its index, so the other animators still line up with
        // their rarities.
        if (!tank->eggTemplates[i]) continue;
        engine::GameObject* egg = scene().Instantiate(*tank->eggTemplates[i], at);
        egg->transform().SetLocalPosition({0, 0, 0});
        egg->layer = gameObject().layer;
        EggAnimator[i] = egg->GetComponent<engine::Animator>();
    }
}

void FishPodium::PlayEgg(int rarity, const char* state) {
    if (rarity < 0 || rarity >= static_cast<int>(EggAnimator.size())) return;
    if (engine::Animator* a = EggAnimator[static_cast<size_t>(rarity)].get()) a->Play(state);
}

void FishPodium::PlayAll(const char* state) {
    for (auto& a : EggAnimator)
        if (engine::Animator* anim = a.get()) anim->Play(state);
}

void FishPodium::OnClick(int position) {
    FishTank* tank = FishTank::instance();
    PanelManager* panels = PanelManager::Instance();
    Egg* egg = tank ? tank->GetEggByID(eggID) : nullptr;
    if (!egg) return;
    if (panels && panels->IsScreenEnabled(PanelID::HatchScreen)) return;
    if (HatchingUI* hatching = HatchingUI::instance()) hatching->Init(egg);
    if (panels) {
        panels->SwitchToScreen(PanelID::Egg, PanelID::HatchScreen);
        panels->DisableScreen(PanelID::MainNav);
    }
    tank->SetFishtankCamera(static_cast<CameraPositions>(position));
    // When this click completes a tutorial screen, the first fish's last collection is set 100
    // minutes into the past.
    if (ITutorial* t = ITutorial::instance())
        if (t->CompleteFTUEScreenIfNecessary())
            if (FishTankSwimmingFish* first = tank->GetTankFish(0))
                first->ForceLastCollectionTime(
                    TimeValidator::Instance().GetRealTime().AddMinutes(-100));
}

} // namespace game

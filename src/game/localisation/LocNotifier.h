#pragma once
// Language buttons and the refresh of every localised element under the LocManager's object
// (hidden ones too): labels first, then web-address openers, then image switches.
#include "engine/core/Component.h"
#include "engine/core/SceneContext.h"
#include "game/localisation/LocManager.h"

namespace game {

class LocNotifier : public engine::Component, public engine::SceneSingleton<LocNotifier> {
public:
    using engine::SceneSingleton<LocNotifier>::instance;

    LocNotifier();

    // One language up or down, wrapping; set and saved.
    void ChangeToNextLanguage();
    void ChangeToPreviousLanguage();
    void ChangeLanguage(LocManager::Languages a_language);
    void RefreshAllLocalizedText();

    void Awake() override;
    void OnDestroy() override;
};

} // namespace game

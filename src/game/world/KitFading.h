#pragma once
// Draws the faded world of the previous evolution stage: each fade is one merged mesh that
// loses its colour and recedes for fadeTime seconds.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneContext.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "game/world/Fader.h"

namespace game {

class KitFading : public engine::Component, public engine::SceneSingleton<KitFading> {
public:
    static std::vector<std::unique_ptr<Fader>>& fadingKits();
    static int count;
    using engine::SceneSingleton<KitFading>::instance;

    float fadeTime = 1;
    float fadeTranslationSpeed = 0;
    std::shared_ptr<engine::Material> enemyMat;

    // Merges the meshes, placed where they are now, into one fading copy.
    static Fader* AddFadingKit(const std::vector<engine::Ref<engine::MeshFilter>>& filters,
                               std::function<void()> callback = nullptr);
    static void RemoveFadingKit(Fader* fader);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

} // namespace game

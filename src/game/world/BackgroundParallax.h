#pragma once
// The endless background behind the kits: a 3x3 block of tiles that re-centres itself on the
// tile the player is in. There is one tile set per evolution stage; at a stage change the old
// set fades to translucent and is switched off while the next set takes its place at once.
// Past the last set the background stays on the last one.
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneContext.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {
class GameObject;
class Material;
} // namespace engine

namespace game {

class BackgroundKit;

class BackgroundParallax : public engine::Component,
                           public engine::SceneSingleton<BackgroundParallax> {
public:
    static constexpr int kTiles = 9;
    static constexpr float kFadeTime = 2.5f;
    static constexpr float kFadedAlpha = 120.0f / 255.0f;

    using TileSet = std::array<engine::Ref<BackgroundKit>, kTiles>;

    // The background of the scene, set at its creation step; null before and after.
    using engine::SceneSingleton<BackgroundParallax>::instance;

    // ---- designer fields ----
    std::vector<engine::TemplatePtr> backgroundKitTemplates;            // one per stage
    std::vector<std::shared_ptr<engine::Material>> backgroundMaterials; // same order
    // The object the block follows; the player fish when unset.
    engine::Ref<engine::GameObject> target;

    std::vector<engine::Color> defaultCols; // material colours before any fade
    std::vector<TileSet> backgroundkits;    // per stage, its 9 tiles
    int playerX = 0, playerY = 0;           // the background cell the player is in
    int current = -1;                       // the stage whose tiles are shown

    // Shows the next stage's tile set and fades out the one shown until now.
    void UpgradeBackgroundkits();
    // New round: back to set 0 around the origin, every fade stopped and undone.
    void Restart();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

private:
    bool TargetPosition(engine::Vec2& out) const;
    void PlaceTiles();
    void SetSetActive(int set, bool active);
    void ResetMaterials();
    engine::Coroutine FadeSet(int set, float fadeTime);

    bool m_started = false;
};

} // namespace game

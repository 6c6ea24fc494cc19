#pragma once
// Knows which mode the game is in, owns the round reset event, the round clock, the sky blend
// as the player grows, and the music and ambience of each mode.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Template.h"
#include "game/core/GameStates.h"
#include "game/core/SkyboxScriptable.h"

namespace engine {
class Material;
}

namespace game {

class GameController : public engine::Component {
public:
    // ---- process-wide state ----
    static GameController* instance();
    static GameStates currentState();
    // Writing the mode runs the mode's sound step, the push rule and the log lines.
    static void SetCurrentState(GameStates v);
    static void PopState();
    static float GetGameTime();
    static const std::vector<GameStates>& stateStack();
    // Raised to start a new round.
    static engine::Event<>& ResetGame();

    // ---- designer fields ----
    float skyboxTransitionTime = 1;
    engine::TemplatePtr debugCreatureTemplate;

    // ---- sky ----
    void UpdateSkybox(SkyboxPtr skybox);
    void ForceUpdateSkybox(SkyboxPtr skybox);
    const std::shared_ptr<engine::Material>& skyboxMat() const { return m_skyboxMat; }
    SkyboxPtr previousSkybox;
    SkyboxPtr targetSkybox;
    float lastSkyBoxUpdate = 0;
    bool showDebugInfo = false;

    // The round reset handler.
    void Reset();

    int ExecutionOrder() const override { return -500; }
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    void BlendSky();
    void DebugOverlaySwitch();
    void DrawDebugOverlay();
    std::shared_ptr<engine::Material> m_skyboxMat;
};

} // namespace game

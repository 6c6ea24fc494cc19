#pragma once
// Knows which mode the game is in, owns the round reset event, the round clock, the sky blend
// as the player grows, and the music and ambience of each mode.
//
// The mode, the state stack, the reset event and the round clock belong to the scene (its
// context's data, so a new scene starts afresh); the sky and the debug overlay belong to the one
// controller object.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneContext.h"
#include "engine/core/Event.h"
#include "engine/core/Template.h"
#include "engine/math/Rect.h"
#include "game/core/GameStates.h"
#include "game/core/SkyboxScriptable.h"
#include "game/economy/SaveKeys.h"

namespace engine {
class Material;
}

namespace game {

class GameController : public engine::Component, public engine::SceneSingleton<GameController> {
public:
    // The sky shader's inputs, in the order of the preset's fields.
    static constexpr std::string_view kTopColour = "_Color1";
    static constexpr std::string_view kBottomColour = "_Color3";
    static constexpr std::string_view kTopExponent = "_Exponent1";
    static constexpr std::string_view kBottomExponent = "_Exponent2";
    static constexpr std::string_view kIntensity = "_Intensity";
    // The stored count of rounds started.
    static constexpr std::string_view kRoundsPlayedKey = SaveKeys::RoundsPlayed;

    // ---- process-wide state ----
    // The controller of the scene, set at its creation step; null before and after.
    using engine::SceneSingleton<GameController>::instance;
    static GameStates currentState();
    // Writing the mode runs the mode's sound step, the push rule and the log lines, also when
    // the value equals the current mode (then nothing is pushed).
    static void SetCurrentState(GameStates v);
    // Back to the mode on top of the stack; nothing happens with an empty stack.
    static void PopState();
    // Play time of the current round, seconds; runs only in Game.
    static float GetGameTime();
    // Bottom first; only PopState shrinks it.
    static const std::vector<GameStates>& stateStack();
    // Raised to start a new round.
    static engine::Event<>& ResetGame();

    // ---- designer fields ----
    float skyboxTransitionTime = 1;
    engine::TemplatePtr debugCreatureTemplate; // made by the debug key C

    // ---- sky ----
    // Blend from the current target towards this preset, starting now.
    void UpdateSkybox(SkyboxPtr skybox);
    // Both presets become this one, so the next frames write it unblended.
    void ForceUpdateSkybox(SkyboxPtr skybox);
    // The controller's own copy of the scene's sky, installed as the scene's sky.
    const std::shared_ptr<engine::Material>& skyboxMat() const { return m_skyboxMat; }
    SkyboxPtr previousSkybox;
    SkyboxPtr targetSkybox;
    float lastSkyBoxUpdate = 0; // seconds of game time
    bool showDebugInfo = false;

    // The round reset handler (subscribed to ResetGame at the start step).
    void Reset();

    // ---- debug overlay ----
    struct DebugLabel {
        engine::Rect rect;
        std::string text;
    };
    // The three labels of the overlay for this frame (screen pixels, top-left origin); drawn
    // as GUI labels after the frame's updates while showDebugInfo is set.
    const std::array<DebugLabel, 3>& DebugOverlay();

    int ExecutionOrder() const override { return -500; }
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void BlendSky();
    void DebugOverlaySwitch();
    void DebugSpawnKey();
    void DrawDebugOverlay();

    std::shared_ptr<engine::Material> m_skyboxMat;
    std::array<DebugLabel, 3> m_debugLabels;
};

} // namespace game

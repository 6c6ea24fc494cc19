/*
 * Turns the designer's records into the live scene. LoadInterface reads and checks the interface
 * files one after another, stops at the first failure and hands back a single record. BuildScene
 * calls it when the caller passes no such record, then creates the objects between BeginLoad and
 * EndLoad. The order inside that load matters: the roster comes before whatever asks for it, the
 * round before the screens that look up its player, and the screens before the tutorial that is
 * attached to their root. A failure is reported through the error text before BuildScene has
 * created anything in the scene.
 */
#include "content/SceneBuilder.h"

#include "content/CharacterBuilder.h"

#include "content/ScreensBuilder.h"
#include "content/TutorialBuilder.h"
#include "content/RoundBuilder.h"
#include "content/TankBuilder.h"
#include "content/WorldData.h"
#include "content/TranslationTable.h"
#include "content/EffectsBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "game/camera/CameraController.h"
#include "game/core/EntityManager.h"
#include "game/core/GameController.h"
#include "game/core/GameLayers.h"
#include "game/core/SettingsContainer.h"
#include "game/input/InputHandler.h"
#include "game/input/JoyStick.h"
#include "game/player/Player.h"

namespace content {

namespace {

// The tuning record is shared, not copied: BuildScene still writes the round's level effects into
// the same object after this call, and the settings container has to see them.
void BuildManagers(engine::Scene& scene,
                   const std::shared_ptr<const game::GlobalSettings>& tuning) {
    engine::GameObject* managers = scene.CreateGameObject("GameManagers");
    auto* settings = managers->AddComponent<game::SettingsContainer>();
    settings->settings = tuning;
    managers->AddComponent<game::EntityManager>();
    auto* controller = managers->AddComponent<game::GameController>();
    controller->skyboxTransitionTime = tuning->skyboxTransitionTime;
}

void BuildCameraRig(engine::Scene& scene, const SettingsData& data) {
    const CameraTuning& c = data.camera;
    engine::GameObject* rig = scene.CreateGameObject("CameraRig");
    engine::GameObject* mainObj = scene.CreateGameObject("Main Camera", rig);
    mainObj->tag = "MainCamera";
    mainObj->transform().SetLocalPosition({0, 0, c.depth});
    auto* cam = mainObj->AddComponent<engine::Camera>();
    // moveCam picks the projection. A moving camera is a perspective one and uses fieldOfView, a
    // fixed one is orthographic and uses orthographicSize; both values are set so that either
    // choice has what it needs.
    cam->orthographic = !c.moveCam;
    cam->orthographicSize = c.orthographicSize;
    cam->fieldOfView = c.fieldOfView;
    cam->nearClipPlane = c.nearClipPlane;
    cam->farClipPlane = c.farClipPlane;
    cam->backgroundColor = c.background;
    cam->depth = 0;
    // The background camera draws the sky and the far layers first; this one draws over it.
    cam->clearFlags = engine::CameraClearFlags::Depth;
    // The background camera draws the far layers; the main one everything else.
    cam->cullingMask = engine::Layers::Everything & ~engine::Layers::MaskOf({"BG", "BG2", "UI"});

    // A child of the main camera, so it moves along with it, and with the same projection and clip
    // planes, so that the far layers line up with the world drawn over them.
    engine::GameObject* bgObj = scene.CreateGameObject("Background Camera", mainObj);
    auto* bg = bgObj->AddComponent<engine::Camera>();
    bg->orthographic = cam->orthographic;
    bg->orthographicSize = c.orthographicSize;
    bg->fieldOfView = c.fieldOfView;
    bg->nearClipPlane = c.nearClipPlane;
    bg->farClipPlane = c.farClipPlane;
    // Lower depths draw first: -1 here, 0 for the main camera, 10 for the interface camera. The
    // main camera must not clear colour, or the sky drawn here would be lost.
    bg->depth = -1;
    bg->clearFlags = engine::CameraClearFlags::Skybox;
    bg->backgroundColor = c.background;
    bg->cullingMask = engine::Layers::MaskOf({"BG", "BG2"});

    // The controller takes both cameras at its creation step: add it after the child exists.
    auto* controller = mainObj->AddComponent<game::CameraController>();
    controller->moveCam = c.moveCam;
    controller->camZoomSpeed = c.camZoomSpeed;
    controller->camMoveSpeed = c.camMoveSpeed;

    // Fog belongs to the global render settings, not to an object of the scene, so these values
    // stay in force until something sets them again.
    engine::RenderSettings::fog = true;
    engine::RenderSettings::fogColor = c.fogColor;
    engine::RenderSettings::fogStartDistance = c.fogStart;
    engine::RenderSettings::fogEndDistance = c.fogEnd;
}

// Describes a circle by shape, gradient and outline, so the stick needs no picture from the art
// library. Each call makes a new sprite; base and knob differ in their tuning and share only the
// outline colour.
std::shared_ptr<const engine::Sprite> Disc(const InputTuning::Disc& d, engine::Color outline) {
    auto s = std::make_shared<engine::Sprite>();
    s->shape = engine::Sprite::Shape::Circle;
    s->gradient = true;
    s->gradientTop = d.top;
    s->gradientBottom = d.bottom;
    s->outlineWidth = d.outline;
    s->outlineColor = outline;
    return s;
}

// Neither disc is a raycast target, so the stick is only something to look at for the event system
// and never takes a touch away from a button.
void BuildInput(engine::Scene& scene, const SettingsData& data) {
    const int uiLayer = engine::Layers::NameToLayer("UI");
    const InputTuning& in = data.input;
    auto* handler = scene.CreateGameObject("InputHandler")->AddComponent<game::InputHandler>();
    handler->doubleTapTime = in.doubleTapTime;

    engine::GameObject* uiCam = scene.CreateGameObject("UI Camera");
    uiCam->tag = "UICamera";
    // The interface camera draws this layer alone and the main camera leaves it out, so the layer
    // is set by hand on the canvas and on each object made below it.
    uiCam->layer = uiLayer;
    auto* cam = uiCam->AddComponent<engine::Camera>();
    cam->orthographic = true;
    cam->clearFlags = engine::CameraClearFlags::Nothing;
    cam->cullingMask = engine::Layers::MaskOf({"UI"});
    cam->depth = 10;

    engine::GameObject* canvasObj = scene.CreateGameObject("Canvas");
    canvasObj->layer = uiLayer;
    auto* canvas = canvasObj->AddComponent<engine::Canvas>();
    canvas->referenceResolution = {1080, 1920};
    // With 0 the width decides the scale: a window of 540 by 960 shows the 1080 by 1920 layout at
    // half size.
    canvas->matchWidthOrHeight = 0;
    canvas->fitInside = true; // a wide window keeps the portrait layout's size
    scene.CreateGameObject("EventSystem")->AddComponent<engine::EventSystem>();

    // The floating stick: a translucent base with the knob inside it, bottom centre.
    engine::GameObject* stickObj = scene.CreateGameObject("JoyStick", canvasObj);
    stickObj->layer = uiLayer;
    auto* stickRect = stickObj->AddComponent<engine::RectTransform>();
    // Both anchors are the same point, so the size delta below is the full size of the disc in
    // canvas units and not a margin around a stretched one.
    stickRect->SetAnchors(in.joystickAnchor, in.joystickAnchor);
    stickRect->SetSizeDelta({in.joystickBaseSize, in.joystickBaseSize});
    auto* base = stickObj->AddComponent<engine::Image>();
    base->sprite = Disc(in.joystickBase, in.joystickOutlineColour);
    base->raycastTarget = false;

    engine::GameObject* knobObj = scene.CreateGameObject("Knob", stickObj);
    knobObj->layer = uiLayer;
    auto* knobRect = knobObj->AddComponent<engine::RectTransform>();
    knobRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    knobRect->SetSizeDelta({in.joystickKnobSize, in.joystickKnobSize});
    auto* knob = knobObj->AddComponent<engine::Image>();
    knob->sprite = Disc(in.joystickKnob, in.joystickOutlineColour);
    knob->raycastTarget = false;

    auto* stick = stickObj->AddComponent<game::JoyStick>();
    stick->foregroundJoystick = engine::Ref<engine::RectTransform>(knobRect);
    stick->maxRangeFromCentre = in.maxRangeFromCentre;
    stick->maxScreenPos = in.maxScreenPos;
}

// The sky material starts as the menu's sky; the game controller blends it as the player grows.
void InstallSky(const SettingsData& data) {
    auto sky = std::make_shared<engine::Material>("Skybox");
    auto it = data.skies.find(data.menuSky);
    // If menuSky names no known sky, the material is still installed below, only without these
    // colours and exponents.
    if (it != data.skies.end()) {
        const game::SkyboxScriptable& s = *it->second;
        sky->SetColor(game::GameController::kTopColour, s.topCol);
        sky->SetColor(game::GameController::kBottomColour, s.bottomCol);
        sky->SetFloat(game::GameController::kTopExponent, s.topExponent);
        sky->SetFloat(game::GameController::kBottomExponent, s.bottomExponent);
        sky->SetFloat(game::GameController::kIntensity, s.intensityAmplifier);
    }
    engine::RenderSettings::skybox = sky;
}

} // namespace

// Order follows need: the screens are checked against the art, the tutorial against the screens,
// the roster against the art and the player. The tank is not read here, so that field stays empty
// until the caller fills it, and a scene built from this result alone has no tank.
std::optional<InterfaceData>
LoadInterface(std::string& error, const ArtLibrary* art, const PlayerData* player,
              const std::function<bool(std::string_view)>& hasAudioItem) {
    InterfaceData ui;
    if (art) {
        // The library is copied, so the result does not depend on how long the caller keeps its
        // own.
        ui.art = *art;
    } else if (auto read = LoadArt(error)) {
        ui.art = std::move(*read);
    } else {
        return std::nullopt;
    }
    // The screens' words come from the translation table: a damaged one refuses the start too.
    if (!CheckTranslationTable(error)) return std::nullopt;
    auto screens = LoadScreens(ui.art, error);
    if (!screens) return std::nullopt;
    ui.screens = std::move(*screens);
    auto tutorial = LoadTutorial(ui.screens, error);
    if (!tutorial) return std::nullopt;
    ui.tutorial = std::move(*tutorial);
    auto effects = LoadEffects(error);
    if (!effects) return std::nullopt;
    ui.effects = std::move(*effects);
    auto ads = LoadAds(error);
    if (!ads) return std::nullopt;
    ui.ads = std::move(*ads);
    // LoadRoster takes a reference, so a missing player is passed as a default record.
    const PlayerData noPlayer;
    auto roster = LoadRoster(ui.art, player ? *player : noPlayer, hasAudioItem, error);
    if (!roster) return std::nullopt;
    ui.roster = std::move(*roster);
    auto characters = LoadCharacterScreens(error);
    if (!characters) return std::nullopt;
    ui.characters = std::move(*characters);
    return ui;
}

// Returns false only ahead of BeginLoad. Past that point there is no early return, so a load that
// was begun is also ended.
bool BuildScene(engine::Scene& scene, const SettingsData& data, std::string& error,
                const RoundData* round, const InterfaceData* ui) {
    if (!data.global) {
        error = "settings.json: no tuning record was read";
        return false;
    }
    // Owns the data that ui points to when the caller gave none, so it has to live until the end
    // of the function.
    std::optional<InterfaceData> read;
    if (!ui) {
        // No audio lookup is passed on here. A caller that wants the roster's voices checked must
        // call LoadInterface with one and hand the result in.
        read =
            LoadInterface(error, round ? &round->art : nullptr, round ? &round->player : nullptr);
        if (!read) return false;
        ui = &*read;
    }
    // Comes before the cameras and the input, which turn layer names into numbers and masks.
    game::GameLayers::Register();
    InstallSky(data);
    // The scene's own tuning record: the designer's, plus the level effects of the round built
    // below (nothing reads it before the load ends).
    auto tuning = std::make_shared<game::GlobalSettings>(*data.global);
    scene.BeginLoad();
    BuildManagers(scene, tuning);
    // The roster loads at its creation step, before any screen or the player asks for it.
    auto fishMaterial = std::make_shared<engine::Material>("PlayerFish");
    BuildCharacterRoster(scene, ui->roster, fishMaterial);
    BuildCameraRig(scene, data);
    BuildInput(scene, data);
    if (round) {
        const BuiltRound built = BuildRound(scene, *round);
        // All levels get the same two effects. They go into this scene's own copy, so the caller's
        // record stays as it was read and can serve another build.
        for (game::GameProgressionSettings& level : tuning->progressionSettings) {
            level.evolutionPFX = built.levelEvolutionEffect;
            level.deathPFX = built.levelDeathEffect;
        }
        // The player tints the material its worn character is drawn with.
        if (auto* player = scene.FindObjectOfType<game::Player>(true))
            player->playerMat = fishMaterial;
    }
    // After the round: the intro hides and shows the player fish.
    engine::GameObject* screensRoot = ScreensBuilder::Build(
        scene, ui->screens, ui->art, &ui->characters, ui->tank ? &*ui->tank : nullptr);
    if (ui->tutorial && screensRoot) BuildTutorial(*screensRoot, *ui->tutorial);
    BuildEffects(scene, ui->effects);
    BuildAds(scene, ui->ads);
    // The world record is optional for the tank: without a round it gets null.
    if (ui->tank) BuildTank(scene, *ui->tank, round ? &round->world : nullptr);
    scene.EndLoad();
    return true;
}

} // namespace content

/*
 * Builds the tank as one object tree under a root: backdrop, stages, fish holder, crab, camera
 * markers and camera. The parsed TankData is turned into objects, with pictures passing through
 * the one PictureMeshes and the one material held in Ctx. BuildStage runs for each level and each
 * skin, and the FishTank component then receives references to the finished parts together with
 * the egg templates. Stages, crab, fish holder, backdrop and camera are left inactive.
 */
#include "content/TankBuilder.h"

#include <algorithm>
#include <map>
#include <memory>

#include "content/PictureMeshes.h"
#include "content/TankData.h"
#include "content/WorldData.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shape.h"
#include "game/input/Collider2DButton.h"
#include "game/tank/CameraLocator.h"
#include "game/tank/FishPodium.h"
#include "game/tank/FishTank.h"
#include "game/tank/TankStage.h"
#include "game/tank/TreasureChest.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vec3;

// How far in front of the tank its camera sits.
constexpr float kCameraDistance = 10;
// The tank draws after the world and before the interface.
constexpr float kCameraDepth = 5;
constexpr float kEggLift = 0.75f;
// Everything in the tank is drawn on this layer, and collides with nothing.
constexpr std::string_view kTankLayerName = "IgnoreCollision";

// Lives only as long as BuildTank runs, since its references to the scene and data are borrowed.
// The meshes and material are shared pointers because the egg templates keep their own hold on
// them after that.
struct Ctx {
    engine::Scene& scene;
    const TankData& data;
    const WorldData* world;
    int layer;
    std::shared_ptr<PictureMeshes> meshes = std::make_shared<PictureMeshes>();
    std::shared_ptr<engine::Material> material = std::make_shared<engine::Material>("Tank");
};

// A null picture still gives an object with a renderer, only without a mesh, so callers can add
// components to the result without a check. A smaller z in the position is nearer the tank camera,
// which sits at negative z.
GameObject* AddPicture(Ctx& c, GameObject& parent, const std::string& name, const PicturePtr& pic,
                       Vec3 at, engine::Vec2 scale = {1, 1}, float rotation = 0) {
    GameObject* go = c.scene.CreateGameObject(name, &parent);
    go->layer = c.layer;
    go->transform().SetLocalPosition(at);
    go->transform().SetLocalScale({scale.x, scale.y, 1});
    go->transform().SetLocalEulerAngles({0, 0, rotation});
    if (pic) go->AddComponent<engine::MeshFilter>()->sharedMesh = c.meshes->Get(pic);
    go->AddComponent<engine::MeshRenderer>()->sharedMaterial = c.material;
    return go;
}

void Placed(Ctx& c, GameObject& parent, const std::vector<PlacedPicture>& list, const char* name) {
    for (const PlacedPicture& p : list)
        AddPicture(c, parent, name, p.picture, {p.at.x, p.at.y, p.depth}, p.scale, p.rotation);
}

engine::Curve Const(float v) {
    return engine::Curve{{0, v}, {1, v}};
}

// The egg model's three states: hidden, a slow rock on its podium, and hatching into view.
std::shared_ptr<const engine::AnimatorController> EggController() {
    using engine::AnimationClip;
    auto off = AnimationClip::Builder("EggOff")
                   .Length(0.1f)
                   .Track("Model", "localScale", Const(0))
                   .Build();
    // The angle swings from -6 to 6 degrees in the first second and back in the next. The first
    // and last keys are equal, so the loop restarts without a jump.
    engine::Curve rock{{0, -6}, {1, 6}, {2, -6}};
    auto idle = AnimationClip::Builder("EggIdle")
                    .Length(2)
                    .Loop()
                    .Track("Model", "localScale", Const(1))
                    .Track("Model", "localEulerAngles.z", rock)
                    .Build();
    // The model grows from nothing to 1.2 at 0.35 seconds and settles at 1 by 0.6. EggIdle holds
    // that same scale, so the size does not jump when it takes over.
    engine::Curve pop{{0, 0}, {0.35f, 1.2f}, {0.6f, 1}};
    auto unlock =
        AnimationClip::Builder("EggUnlock").Length(0.6f).Track("Model", "localScale", pop).Build();
    // The one transition goes from EggUnlock to EggIdle once the unlock clip has played through.
    // Nothing here leaves EggOff or EggIdle, so those moves have to be requested by state name.
    return engine::AnimatorController::Builder()
        .State(game::FishPodium::kEggOff, off)
        .State(game::FishPodium::kEggIdle, idle)
        .State(game::FishPodium::kEggUnlock, unlock)
        .DefaultState(game::FishPodium::kEggOff)
        .Transition(game::FishPodium::kEggUnlock, game::FishPodium::kEggIdle)
        .ExitTime(1)
        .Build();
}

// The chest's art: it bounces open on a collection and breathes while full.
std::shared_ptr<const engine::AnimatorController> ChestController() {
    using engine::AnimationClip;
    auto closed =
        AnimationClip::Builder("Closed").Length(0.1f).Track("", "localScale", Const(1)).Build();
    engine::Curve breathe{{0, 1}, {0.6f, 1.08f}, {1.2f, 1}};
    auto full =
        AnimationClip::Builder("Full").Length(1.2f).Loop().Track("", "localScale", breathe).Build();
    engine::Curve bounce{{0, 1}, {0.15f, 1.25f}, {0.4f, 1}};
    auto collect =
        AnimationClip::Builder("Collect").Length(0.4f).Track("", "localScale", bounce).Build();
    // CoinsFull switches between Closed and Full, and CollectCoins cuts in from either. Barring a
    // transition to self keeps a second trigger from restarting the bounce. Collect ends in
    // Closed, and if CoinsFull is still set the first transition carries on to Full.
    return engine::AnimatorController::Builder()
        .Bool("CoinsFull")
        .Trigger("CollectCoins")
        .State("Closed", closed)
        .State("Full", full)
        .State("Collect", collect)
        .Transition("Closed", "Full")
        .If("CoinsFull")
        .Transition("Full", "Closed")
        .IfNot("CoinsFull")
        .Transition(std::string(engine::AnimatorController::kAnyState), "Collect")
        .If("CollectCoins")
        .CanTransitionToSelf(false)
        .Transition("Collect", "Closed")
        .ExitTime(1)
        .Build();
}

// A chest effect from the tank file: an idle one trickles while its chest state lasts (it plays
// whenever it is shown), a burst fires once where the effect pool puts it. Both fade out and
// draw over the chest at its depth.
engine::TemplatePtr ChestEffect(const EffectDesc& d, int layer, bool idle) {
    return engine::MakeTemplate("TankFX_" + d.name, [d, layer, idle](GameObject& root) {
        root.layer = layer;
        auto& ps = *root.AddComponent<engine::ParticleSystem>();
        ps.sortingOrder = 1;
        ps.main.duration = d.duration;
        ps.main.loop = idle;
        ps.main.playOnAwake = true;
        ps.main.startLifetime = engine::MinMaxCurve(d.lifetime.x, d.lifetime.y);
        ps.main.startSpeed = engine::MinMaxCurve(d.speed.x, d.speed.y);
        ps.main.startSize = engine::MinMaxCurve(d.size.x, d.size.y);
        ps.main.startColor = engine::MinMaxGradient(d.colourA, d.colourB);
        ps.main.gravityModifier = d.gravity;
        // Idle sparkles stay with the chest; a burst stays where it went off.
        ps.main.simulationSpace = idle ? engine::ParticleSystemSimulationSpace::Local
                                       : engine::ParticleSystemSimulationSpace::World;
        // Room for the burst, for what the rate emits over the longest lifetime, and 8 spare. A
        // count of 0, a rate of 10 and a longest lifetime of 1.5 give 0 + 15 + 8 = 23. The cast
        // drops a fraction, which the spare covers.
        ps.main.maxParticles = std::max(8, d.count + static_cast<int>(d.rate * d.lifetime.y) + 8);
        ps.emission.rateOverTime = idle ? d.rate : 0;
        ps.emission.bursts.clear();
        if (!idle && d.count > 0) ps.emission.bursts.push_back({0, d.count});
        ps.shape.kind = engine::ParticleSystem::ShapeModule::Kind::Circle;
        ps.shape.radius = d.radius;
        ps.colorOverLifetime.enabled = true;
        // White leaves the start colour as it is, so only alpha varies. Each fade key is alpha,
        // then time: an idle particle fades in over the first 15% of its life, holds until 60% and
        // is gone at the end. A burst particle starts opaque and only fades out.
        const engine::GradientColorKey white[] = {{engine::Color::white, 0}};
        const engine::GradientAlphaKey fade[] = {{0, 0}, {1, 0.15f}, {1, 0.6f}, {0, 1}};
        ps.colorOverLifetime.color =
            idle ? engine::Gradient(white, fade)
                 : engine::Gradient::TwoColor(engine::Color::white,
                                              engine::Color::white.WithAlpha(0));
    });
}

// Makes one stage, for a level or a skin, and returns it switched off. The effects are read by
// fixed index: 0 to 2 are the idle ones, 3 to 5 the collection bursts. Changing that order means
// changing the array in BuildTank as well.
game::TankStage* BuildStage(Ctx& c, GameObject& tank, const TankStageDesc& d,
                            const std::string& name, bool skin,
                            const std::shared_ptr<const engine::AnimatorController>& chestAnim,
                            const engine::TemplatePtr effects[6]) {
    GameObject* go = c.scene.CreateGameObject(name, &tank);
    go->layer = c.layer;
    auto* stage = go->AddComponent<game::TankStage>();
    stage->isTankSkin = skin;
    Placed(c, *go, d.decor, "Decor");
    for (size_t i = 0; i < d.podiums.size(); ++i) {
        GameObject* p = AddPicture(c, *go, "Podium" + std::to_string(i), d.podium,
                                   {d.podiums[i].x, d.podiums[i].y, 0.2f});
        auto* podium = p->AddComponent<game::FishPodium>();
        GameObject* locator = c.scene.CreateGameObject("EggLocator", p);
        locator->layer = c.layer;
        // Added to the podium's depth of 0.2, the -0.1 puts the locator at 0.1 in the stage: in
        // front of its podium but behind the chest at 0.
        locator->transform().SetLocalPosition({0, kEggLift, -0.1f});
        podium->eggLocator = locator;
        // A touch on the podium opens its egg; the viewpoint follows the podium's place.
        auto* col = p->AddComponent<engine::BoxCollider2D>();
        // With its centre 0.6 above the podium's origin, the box reaches from -0.4 to 1.6 in
        // height and so takes in the egg locator at 0.75.
        col->SetSize({1.2f, 2.0f});
        col->SetOffset({0, 0.6f});
        // Like every tank button it takes only touches that no interface element catches:
        // the play button and the bars cover podiums in some viewpoints.
        auto* button = p->AddComponent<game::Collider2DButton>();
        button->col = col;
        button->shouldIgnoreUI = false;
        // A lone podium uses EggSolo wherever it stands. With more, the sign of x decides: podiums
        // at -1.5, 0 and 1.5 give EggA, EggSolo and EggB. Two podiums on the same side share a
        // view.
        const int view = d.podiums.size() == 1 ? static_cast<int>(game::CameraPositions::EggSolo)
                         : d.podiums[i].x < 0  ? static_cast<int>(game::CameraPositions::EggA)
                         : d.podiums[i].x > 0  ? static_cast<int>(game::CameraPositions::EggB)
                                               : static_cast<int>(game::CameraPositions::EggSolo);
        // The handler keeps a Ref and tests it on each click, so a click that comes after the
        // podium is gone does nothing.
        engine::Ref<game::FishPodium> ref(podium);
        button->OnClick.Subscribe([ref, view] {
            if (game::FishPodium* pp = ref.get()) pp->OnClick(view);
        });
        stage->podiums.push_back(podium);
    }
    GameObject* chestObj = c.scene.CreateGameObject("Chest", go);
    chestObj->layer = c.layer;
    chestObj->transform().SetLocalPosition({d.chestAt.x, d.chestAt.y, 0});
    auto* chest = chestObj->AddComponent<game::TreasureChest>();
    GameObject* regular =
        AddPicture(c, *chestObj, "Regular", c.data.regularChest, {0, 0, 0}, {1.3f, 1.3f});
    regular->AddComponent<engine::Animator>()->controller = chestAnim;
    GameObject* mega = AddPicture(c, *chestObj, "Mega", c.data.megaChest, {0, 0, 0});
    mega->AddComponent<engine::Animator>()->controller = chestAnim;
    mega->SetActive(false);
    chest->regularChest = regular;
    chest->megaChest = mega;
    chest->fullIdleTemplate = effects[0];
    chest->fullIdleMegaTemplate = effects[1];
    chest->megaChestIdleTemplate = effects[2];
    chest->regularCollectPFX = effects[3];
    chest->regularCollectFullPFX = effects[4];
    chest->megaChestCollectFullPFX = effects[5];
    auto* col = chestObj->AddComponent<engine::BoxCollider2D>();
    col->SetSize({1.8f, 1.3f});
    auto* button = chestObj->AddComponent<game::Collider2DButton>();
    button->col = col;
    button->shouldIgnoreUI = false;
    // The tank is looked up at the moment of the click, because its FishTank component is not yet
    // added while the stages are being built.
    button->OnClick.Subscribe([] {
        if (game::FishTank* t = game::FishTank::instance()) t->CollectCoins();
    });
    stage->treasureChest = chest;
    go->SetActive(false);
    return stage;
}

} // namespace

int TankLayer() {
    return engine::Layers::NameToLayer(kTankLayerName);
}

void BuildTank(engine::Scene& scene, const TankData& data, const WorldData* world) {
    Ctx c{scene, data, world, TankLayer()};
    GameObject* root = scene.CreateGameObject("FishTank");
    root->layer = c.layer;
    root->transform().SetPosition({data.position.x, data.position.y, 0});

    GameObject* backdrop = scene.CreateGameObject("Backdrop", root);
    backdrop->layer = c.layer;
    Placed(c, *backdrop, data.backdrop, "Backdrop");

    // The tank object is added last so that its creation step finds every stage built.
    auto chestAnim = ChestController();
    // Idle effects by chest state, then the collection bursts (the order of BuildStage).
    const engine::TemplatePtr effects[6] = {
        ChestEffect(data.fullIdleEffect, c.layer, true),
        ChestEffect(data.fullIdleMegaEffect, c.layer, true),
        ChestEffect(data.megaIdleEffect, c.layer, true),
        ChestEffect(data.collectEffect, c.layer, false),
        ChestEffect(data.collectFullEffect, c.layer, false),
        ChestEffect(data.megaCollectFullEffect, c.layer, false)};
    std::vector<game::TankStage*> levels, skins;
    for (size_t i = 0; i < data.stages.size(); ++i)
        levels.push_back(BuildStage(c, *root, data.stages[i], "Level" + std::to_string(i), false,
                                    chestAnim, effects));
    for (size_t i = 0; i < data.skins.size(); ++i)
        skins.push_back(BuildStage(c, *root, data.skins[i], "Skin" + std::to_string(i), true,
                                   chestAnim, effects));

    GameObject* fish = scene.CreateGameObject("Fish", root);
    fish->layer = c.layer;
    fish->transform().SetLocalPosition({0, 0, -0.3f});

    GameObject* crab =
        AddPicture(c, *root, "AdCrab", data.crab, {data.crabAt.x, data.crabAt.y, -0.2f},
                   {data.crabSize, data.crabSize});
    auto* crabCol = crab->AddComponent<engine::BoxCollider2D>();
    // The box is scaled along with the crab, so the touch size is divided by that scale first. A
    // touch width of 1.5 with a crab size of 0.5 makes the box 3 wide, and the scale brings it
    // back to 1.5. The size must not be 0, which ParseTank requires.
    crabCol->SetSize({data.crabTouch.x / data.crabSize, data.crabTouch.y / data.crabSize});
    auto* crabButton = crab->AddComponent<game::Collider2DButton>();
    crabButton->col = crabCol;
    crabButton->shouldIgnoreUI = false;
    crabButton->OnClick.Subscribe([] {
        if (game::FishTank* t = game::FishTank::instance()) t->CollectAdCrab();
    });

    GameObject* markers = scene.CreateGameObject("CameraLocators", root);
    markers->layer = c.layer;
    for (size_t i = 0; i < data.markers.size(); ++i) {
        GameObject* m = scene.CreateGameObject("Locator" + std::to_string(i), markers);
        m->transform().SetLocalPosition(
            {data.markers[i].at.x, data.markers[i].at.y, -kCameraDistance});
        auto* l = m->AddComponent<game::CameraLocator>();
        // The index serves as the position itself. This holds because ParseTank fills the markers
        // in the order of its viewpoint names, which is that of the enum.
        l->positionID = static_cast<game::CameraPositions>(i);
        l->orthoSize = data.markers[i].size;
    }

    // The camera starts on the main menu marker. A marker list too short to hold that one falls
    // back to a default description instead of reading past the end.
    const size_t start = static_cast<size_t>(game::CameraPositions::MainMenu);
    GameObject* camObj = scene.CreateGameObject("TankCamera", root);
    camObj->layer = c.layer;
    const CameraMarkerDesc first =
        start < data.markers.size() ? data.markers[start] : CameraMarkerDesc{};
    camObj->transform().SetLocalPosition({first.at.x, first.at.y, -kCameraDistance});
    auto* cam = camObj->AddComponent<engine::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = first.size;
    // With the camera at -10, the two planes take in local depths from about -9.9 to 30, so a
    // picture placed outside that range is not drawn.
    cam->nearClipPlane = 0.1f;
    cam->farClipPlane = 40;
    cam->depth = kCameraDepth;
    cam->clearFlags = engine::CameraClearFlags::SolidColor;
    cam->backgroundColor = data.cameraBackground;
    // A scene without the game's layer names has no tank layer: the camera then draws nothing.
    cam->cullingMask = engine::Layers::MaskOf({kTankLayerName});
    // Hidden until the menus show the tank.
    camObj->SetActive(false);

    auto* tank = root->AddComponent<game::FishTank>();
    tank->tankLevels.assign(levels.begin(), levels.end());
    tank->tankSkins.assign(skins.begin(), skins.end());
    auto eggController = EggController();
    // One template per egg picture, in file order. The lambda holds its own shared pointers to the
    // meshes, the material and the controller, since c does not outlive this call.
    for (const PicturePtr& pic : data.eggs)
        tank->eggTemplates.push_back(
            engine::MakeTemplate("TankEgg", [pic, meshes = c.meshes, mat = c.material,
                                             layer = c.layer, eggController](GameObject& egg) {
                egg.layer = layer;
                egg.AddComponent<engine::Animator>()->controller = eggController;
                // The clips of EggController drive a child by the name "Model", so renaming it
                // here would keep the animation from reaching it.
                GameObject* model = egg.scene().CreateGameObject("Model", &egg);
                model->layer = layer;
                // A start scale of 0 matches EggOff, so the egg does not show at full size before
                // its animator first runs.
                model->transform().SetLocalScale({0, 0, 1});
                if (pic) model->AddComponent<engine::MeshFilter>()->sharedMesh = meshes->Get(pic);
                model->AddComponent<engine::MeshRenderer>()->sharedMaterial = mat;
            }));
    tank->swimmingRect = data.swimmingRect;
    tank->minFishScale = data.minFishScale;
    tank->maxFishScale = data.maxFishScale;
    tank->fishContainer = fish;
    tank->cam = cam;
    tank->cameraTrans = camObj;
    tank->cameraLocatorContainer = markers;
    tank->preFTUECoins = data.preFTUECoins;
    tank->adCrab = crab;
    tank->adCrabCollider = crabCol;
    tank->coinsFromAdCrab = data.coinsFromAdCrab;
    tank->backdrop = backdrop;
    // ParseTank stores a view only when it matches a viewpoint name, so each number is a valid
    // position for the cast.
    for (const auto& [panel, view] : data.screenViews)
        tank->screenViews.emplace_back(panel, static_cast<game::CameraPositions>(view));
    crab->SetActive(false);
    fish->SetActive(false);
    backdrop->SetActive(false);
}

} // namespace content

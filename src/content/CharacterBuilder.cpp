/*
 * Turns roster records into templates: for each character, one small model per level and one art
 * object holding all the levels, listed on a scene object. The work that needs a scene sits in
 * build functions passed to MakeTemplate, which copy what they use, so the roster may be gone when
 * they run. Meshes are made inside those functions and kept in two caches: one for the whole
 * roster, keyed by picture, and one per character, indexed by level. The build functions share
 * ownership of the caches, which keeps them alive as long as a template needs them.
 */
#include "content/CharacterBuilder.h"

#include <algorithm>
#include <map>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shape.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/MeshGraphic.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/ArtObject.h"
#include "game/characters/CharacterArt.h"
#include "game/characters/CharacterArtLoader.h"
#include "game/characters/CharacterArtView.h"
#include "game/characters/CharacterModelView.h"
#include "game/player/Player.h"
#include "game/pools/PFXColours.h"

namespace content {

using engine::GameObject;

namespace {

// One mesh per picture, shared by every copy that shows it.
class Meshes {
public:
    // The key is the picture's address, so two equal pictures held separately get separate meshes.
    // A null picture gives a null mesh, which callers must allow for.
    std::shared_ptr<engine::Mesh> Get(const PicturePtr& pic) {
        if (!pic) return nullptr;
        // Inserts an empty slot for a new picture; the test below then fills it through the same
        // reference.
        auto& m = meshes[pic.get()];
        if (!m) {
            m = std::make_shared<engine::Mesh>();
            engine::TessellateShapes(*pic, *m);
            // Holds on to the picture so its address can't be freed and reused by another one,
            // which would then be handed this mesh.
            keep.push_back(pic);
        }
        return m;
    }

private:
    std::map<const Picture*, std::shared_ptr<engine::Mesh>> meshes;
    std::vector<PicturePtr> keep;
};

// The meshes of one character's levels, each made when first asked for: the select screen
// shows only the first level of every character, and most of the roster's other pictures are
// never shown in a session. The whole art object asks for all of them, so a fish wearing a
// character finds every level ready when it evolves mid-round.
class LevelMeshes {
public:
    LevelMeshes(std::shared_ptr<Meshes> meshes, const std::vector<PlayerArtLevel>& levels)
        : meshes(std::move(meshes)), made(levels.size()), asked(levels.size(), false) {
        for (const PlayerArtLevel& l : levels)
            pictures.push_back(l.picture);
    }
    // The level must be below the number of levels given to the constructor; it isn't checked. The
    // returned reference points into a vector that is never resized, so it stays valid while this
    // object lives.
    const std::shared_ptr<engine::Mesh>& Get(size_t level) {
        // A flag marks a finished level rather than a null test, because null is also the final
        // answer for a level without a picture.
        if (!asked[level]) {
            made[level] = meshes->Get(pictures[level]);
            asked[level] = true;
        }
        return made[level];
    }
    // Fills in the levels not asked for yet; those already made keep the mesh that earlier copies
    // show.
    const std::vector<std::shared_ptr<engine::Mesh>>& All() {
        for (size_t i = 0; i < made.size(); ++i)
            Get(i);
        return made;
    }

private:
    std::shared_ptr<Meshes> meshes;
    std::vector<PicturePtr> pictures;
    std::vector<std::shared_ptr<engine::Mesh>> made;
    std::vector<bool> asked;
};

// The body of one level: the picture at its size, the part the screens copy.
GameObject* AddBody(GameObject& parent, const std::shared_ptr<engine::Mesh>& mesh, float size,
                    const std::shared_ptr<engine::Material>& mat) {
    GameObject* body =
        parent.scene().CreateGameObject(std::string(game::ArtObject::kBodyNode), &parent);
    body->layer = parent.layer;
    body->transform().SetLocalScale({size, size, 1});
    // Without a mesh the node is still made, just with no filter, so the caller's list of bodies
    // keeps one entry per level.
    if (mesh) body->AddComponent<engine::MeshFilter>()->sharedMesh = mesh;
    body->AddComponent<engine::MeshRenderer>()->sharedMaterial = mat;
    return body;
}

std::vector<game::PFXColours>
Colours(const std::vector<std::pair<engine::Color, engine::Color>>& cols) {
    std::vector<game::PFXColours> out;
    for (const auto& [a, b] : cols)
        out.push_back({a, b});
    return out;
}

} // namespace

std::shared_ptr<const game::CharacterLoadOrderScriptable>
BuildRosterResource(const RosterData& roster, std::shared_ptr<engine::Material> fishMaterial) {
    // One cache for the whole roster: levels of different characters that point at the same
    // picture share a mesh.
    auto meshes = std::make_shared<Meshes>();
    auto modelMat = std::make_shared<engine::Material>("CharacterModel");
    // A single controller serves every level of every character. The parameter and the bite state
    // take their names from Player's constants, so both sides keep using the same strings.
    auto controller = engine::AnimatorController::Builder()
                          .Float(std::string(game::Player::kMouthOpen))
                          .State("Swim", nullptr)
                          .State(std::string(game::Player::kBiteState), nullptr)
                          .DefaultState("Swim")
                          .Build();
    auto out = std::make_shared<game::CharacterLoadOrderScriptable>();
    for (const CharacterRecord& rec : roster.characters) {
        auto def = std::make_shared<game::CharacterLoaderScriptable>();
        def->name = rec.name;
        def->VOSpawn = rec.voSpawn;
        def->VODeath = rec.voDeath;
        def->characterRarity = rec.rarity;
        def->purchaseCurrencies = rec.purchaseCurrencies;
        def->AdCost = rec.adCost;
        // Shared by this character's model templates and its art template, so a level already
        // shown on a screen isn't tessellated again for the fish.
        auto levelMeshes = std::make_shared<LevelMeshes>(meshes, rec.levels);
        for (size_t i = 0; i < rec.levels.size(); ++i) {
            // Copied to a local for the build function to capture by value, as it may run after
            // the record is gone.
            const float size = rec.levels[i].size;
            // Template names count levels from 1 ("Name/1"), while the art object's children below
            // count from 0 ("Level0").
            def->levelModels.push_back(engine::MakeTemplate(
                rec.name + "/" + std::to_string(i + 1),
                [levelMeshes, i, size, modelMat](GameObject& root) {
                    const std::shared_ptr<engine::Mesh>& mesh = levelMeshes->Get(i);
                    // Both forms of the model; the view shows the one that fits its place.
                    // The canvas walks only through laid-out objects.
                    root.AddComponent<engine::RectTransform>()->SetSizeDelta({size, size});
                    GameObject* world = root.scene().CreateGameObject("Model", &root);
                    world->layer = root.layer;
                    world->transform().SetLocalScale({size, size, 1});
                    if (mesh) world->AddComponent<engine::MeshFilter>()->sharedMesh = mesh;
                    world->AddComponent<engine::MeshRenderer>()->sharedMaterial = modelMat;
                    GameObject* ui = root.scene().CreateGameObject("UIModel", &root);
                    ui->layer = root.layer;
                    auto* rt = ui->AddComponent<engine::RectTransform>();
                    rt->SetSizeDelta({size, size});
                    ui->transform().SetLocalScale({size, size, 1});
                    ui->AddComponent<engine::MeshGraphic>()->mesh = mesh;
                    auto* view = root.AddComponent<game::CharacterModelView>();
                    view->worldModel = world;
                    view->uiModel = ui;
                    view->uiScale = size;
                    // These are the mesh's own bounds, before scaling; the size travels separately
                    // in uiScale. A mesh 2 wide at size 1.5 gives a width of 2 here, but counts as
                    // 3 in the art view below.
                    if (mesh) {
                        view->width = mesh->bounds.size().x;
                        view->height = mesh->bounds.size().y;
                    }
                }));
        }
        def->artObj = engine::MakeTemplate(
            "CharacterArt_" + rec.name,
            [levels = rec.levels, levelMeshes, trailTime = roster.trailTime,
             trailStep = roster.trailMinVertexDistance, name = rec.name,
             deathCols = Colours(rec.deathColours), fishMaterial, controller](GameObject& root) {
                // Makes all of the character's meshes at once, in level order, so index i below
                // means the same level in both lists.
                const std::vector<std::shared_ptr<engine::Mesh>>& meshes = levelMeshes->All();
                auto* art = root.AddComponent<game::CharacterArt>();
                art->name = name;
                art->deathCols = deathCols;
                // The canvas walks only through laid-out objects; the world ignores them.
                root.AddComponent<engine::RectTransform>();
                auto* view = root.AddComponent<game::CharacterArtView>();
                // Starts at zero because the loop takes maxima; a character with no meshes stays
                // at 0 by 0.
                view->width = view->height = 0;
                // Each pass adds one entry to worldParts, uiParts, uiScales and
                // characterArtLevels, even for a level without a mesh. Skipping one would shift
                // the later levels in that list.
                for (size_t i = 0; i < levels.size(); ++i) {
                    const PlayerArtLevel& l = levels[i];
                    GameObject* model =
                        root.scene().CreateGameObject("Level" + std::to_string(i), &root);
                    model->layer = root.layer;
                    model->AddComponent<engine::RectTransform>();
                    view->worldParts.emplace_back(AddBody(*model, meshes[i], l.size, fishMaterial));
                    GameObject* ui = root.scene().CreateGameObject("UIBody", model);
                    ui->layer = root.layer;
                    ui->AddComponent<engine::RectTransform>();
                    ui->AddComponent<engine::MeshGraphic>()->mesh = meshes[i];
                    // The canvas form starts hidden and the world body active, so a level that is
                    // switched on shows as a world object first.
                    ui->SetActive(false);
                    view->uiParts.emplace_back(ui);
                    view->uiScales.push_back(l.size);
                    if (meshes[i]) {
                        // Width and height are maximised separately and may come from different
                        // levels: scaled levels of 3 by 2 and 2 by 4 give 3 by 4.
                        view->width = std::max(view->width, meshes[i]->bounds.size().x * l.size);
                        view->height = std::max(view->height, meshes[i]->bounds.size().y * l.size);
                    }
                    // The trail narrows to nothing and fades to transparent in its own colour.
                    // Time and vertex spacing are shared by the roster; width and colour belong to
                    // the level.
                    auto* trail = model->AddComponent<engine::TrailRenderer>();
                    trail->time = trailTime;
                    trail->startWidth = l.trailWidth;
                    trail->endWidth = 0;
                    trail->minVertexDistance = trailStep;
                    trail->startColor = l.trailColour;
                    trail->endColor = l.trailColour.WithAlpha(0);
                    model->AddComponent<engine::Animator>()->controller = controller;
                    // Every level starts inactive; artGO below is the handle for switching on the
                    // one in use.
                    model->SetActive(false);
                    game::ArtObject a;
                    a.artGO = model;
                    // The collider is passed on as read, not multiplied by the level's size.
                    a.colliderRect = l.collider;
                    art->characterArtLevels.push_back(a);
                }
            });
        // Keeps the roster file's order.
        out->charList.push_back(std::move(def));
    }
    return out;
}

GameObject* BuildCharacterRoster(engine::Scene& scene, const RosterData& roster,
                                 std::shared_ptr<engine::Material> fishMaterial) {
    // The object is created without a parent. Its loader gets the resource after AddComponent
    // returns, so the resource isn't set yet while the component is being added.
    GameObject* go = scene.CreateGameObject("CharacterArtLoader");
    go->AddComponent<game::CharacterArtLoader>()->resource =
        BuildRosterResource(roster, std::move(fishMaterial));
    return go;
}

} // namespace content

/*
 * Builds a round in one pass: each Build step reads the designer data through a shared Ctx and
 * leaves behind either scene objects or templates that pools and spawners hold. A template here is
 * a builder function that runs later, so its lambda captures by value what it needs, because the
 * Ctx is gone once BuildRound returns. Effects come first, since fish, mines, coins and the player
 * look their effects up by name while they are being set up. Kits nest one level deeper: their
 * builders create spawners that carry the gold fish, coin and mine templates. The canvas and
 * camera rig are found by name among the scene's roots.
 */
#include "content/RoundBuilder.h"

#include <map>
#include <memory>

#include "content/PictureMeshes.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shape.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/characters/CharacterArt.h"
#include "game/creatures/ChargingEnemy.h"
#include "game/creatures/ChasingEnemy.h"
#include "game/creatures/Coin.h"
#include "game/creatures/EnemyJelly.h"
#include "game/creatures/GoldFish.h"
#include "game/creatures/Obstacle.h"
#include "game/creatures/SeaMine.h"
#include "game/creatures/ShootingEnemy.h"
#include "game/pools/EnemyPool.h"
#include "game/pools/PFXColours.h"
#include "game/pools/PFXPool.h"
#include "game/pools/PointsPopupNotifier.h"
#include "game/pools/PointsPopupPool.h"
#include "game/pools/WarningIconManager.h"
#include "game/pools/WarningIconNotifier.h"
#include "game/player/ForceModifier.h"
#include "game/player/Player.h"
#include "game/world/BackgroundKit.h"
#include "game/world/BackgroundParallax.h"
#include "game/world/ChancePooledObjectSpawner.h"
#include "game/world/EnemySpawner.h"
#include "game/world/EnvironmentWaveSurface.h"
#include "game/world/GoldFishSpawner.h"
#include "game/world/Kit.h"
#include "game/world/KitFading.h"
#include "game/world/KitManager.h"
#include "game/world/ShootingFishSpawner.h"
#include "game/world/WaterParalax.h"

namespace content {

namespace {

using engine::GameObject;
using engine::TemplatePtr;
using engine::Vec2;
using engine::Vec3;

// Working state for a single BuildRound call. The scene and the round are plain references and are
// not owned, so nothing that outlives the call may keep a Ctx. The mesh source is a shared pointer
// so that template builders can hold on to it afterwards.
struct Ctx {
    Ctx(engine::Scene& s, const RoundData& r) : scene(s), round(r) {}
    engine::Scene& scene;
    const RoundData& round;
    std::shared_ptr<PictureMeshes> meshes = std::make_shared<PictureMeshes>();
    std::map<std::string, TemplatePtr> effects;
    // One tinted material per colour, shared by all the creatures of that tint.
    std::map<std::tuple<float, float, float, float>, std::shared_ptr<engine::Material>> tints;

    // An unknown name gives null and no error, and so does a known one asked for before
    // BuildEffects has filled the map.
    TemplatePtr Effect(const std::string& name) const {
        auto it = effects.find(name);
        return it == effects.end() ? nullptr : it->second;
    }
    // The key is the exact four channel values, so two colours that differ in the last bit get
    // separate materials. White is requested by warning rings, mines, coins and current arrows
    // alike, so changing that material at run time would show on all of them.
    std::shared_ptr<engine::Material> Tint(engine::Color c) {
        // Indexing the map inserts an empty pointer for a new colour, and the test below fills it
        // through the same reference.
        auto& m = tints[{c.r, c.g, c.b, c.a}];
        if (!m) {
            m = std::make_shared<engine::Material>("Creature");
            m->color = c;
        }
        return m;
    }
};

// A child showing a picture at a uniform size, drawn by a mesh renderer (the kit fader merges
// meshes, so world art is a mesh, not a shape list).
GameObject* AddPicture(GameObject& parent, const std::string& name,
                       const std::shared_ptr<PictureMeshes>& meshes, const PicturePtr& pic,
                       float size, std::shared_ptr<engine::Material> mat) {
    GameObject* art = parent.scene().CreateGameObject(name, &parent);
    // The layer is copied at this moment and does not follow the parent afterwards. Callers that
    // want the art on the parent's new layer have to set that layer before the call, as the
    // creature builders do.
    art->layer = parent.layer;
    art->transform().SetLocalScale({size, size, 1});
    // With no picture the child still exists and has a renderer, but gets no mesh filter. Code
    // that later asks the art for its filter must know that a picture was given.
    if (pic) art->AddComponent<engine::MeshFilter>()->sharedMesh = meshes->Get(pic);
    auto* r = art->AddComponent<engine::MeshRenderer>();
    r->sharedMaterial = std::move(mat);
    return art;
}

// A root object by name; works while the scene is loading (nothing is active yet).
GameObject* FindRoot(engine::Scene& scene, std::string_view name) {
    // The first root with exactly this name wins, and children are not searched. Callers get null
    // when there is none and have to test for it.
    for (GameObject* go : scene.Roots())
        if (go->name == name) return go;
    return nullptr;
}

// Sets up the collision rules by listing the pairs to ignore. A pair that is missing from the list
// keeps its current setting, which is how food against obstacle stays usable. The calls are
// static, so the rules belong to the physics system and not to the scene.
void SetUpLayers() {
    using engine::Physics2D;
    const int food = engine::Layers::NameToLayer("Food");
    const int pickup = engine::Layers::NameToLayer("Pickup");
    const int obstacle = engine::Layers::NameToLayer("Obstacle");
    const int water = engine::Layers::NameToLayer("Water");
    // Only the player meets food, pickups, water and obstacles; fish meet obstacles (to turn).
    Physics2D::IgnoreLayerCollision(food, food);
    Physics2D::IgnoreLayerCollision(food, pickup);
    Physics2D::IgnoreLayerCollision(food, water);
    Physics2D::IgnoreLayerCollision(pickup, pickup);
    Physics2D::IgnoreLayerCollision(pickup, obstacle);
    Physics2D::IgnoreLayerCollision(pickup, water);
    Physics2D::IgnoreLayerCollision(obstacle, obstacle);
    Physics2D::IgnoreLayerCollision(obstacle, water);
    // These layers are switched off against every layer index, their own included, so objects on
    // them can carry art or interface parts without taking part in contacts.
    for (const char* quiet : {"BG", "BG2", "UI", "IgnoreCollision"}) {
        const int q = engine::Layers::NameToLayer(quiet);
        for (int l = 0; l < engine::Layers::Count; ++l)
            Physics2D::IgnoreLayerCollision(q, l);
    }
}

// Copies one effect description onto a particle system. It serves both the effect templates and
// the two systems that the player carries all the time.
void DesignParticles(engine::ParticleSystem& ps, const EffectDesc& e) {
    ps.main.duration = e.duration;
    ps.main.loop = e.loop;
    // A looping effect starts by itself, while a one-shot stays quiet until something plays it.
    // BuildPlayer overrides both flags for the boost effect.
    ps.main.playOnAwake = e.loop;
    ps.main.startLifetime = engine::MinMaxCurve(e.lifetime.x, e.lifetime.y);
    ps.main.startSpeed = engine::MinMaxCurve(e.speed.x, e.speed.y);
    ps.main.startSize = engine::MinMaxCurve(e.size.x, e.size.y);
    ps.main.startColor = engine::MinMaxGradient(e.colourA, e.colourB);
    ps.main.gravityModifier = e.gravity;
    // In world space, particles already emitted stay where they were born when the emitter moves
    // on, which lets a moving fish leave its bubbles behind.
    ps.main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    // Room for the burst, for what the rate can keep alive over the longest lifetime, and 8 spare.
    // A count of 10 with a rate of 20 and a lifetime of up to 1.5 gives 10 + 30 + 8 = 48. A lower
    // limit would cut the effect short at its densest moment.
    ps.main.maxParticles = std::max(8, e.count + static_cast<int>(e.rate * e.lifetime.y) + 8);
    ps.emission.rateOverTime = e.rate;
    ps.emission.bursts.clear();
    // The burst fires at time zero. An effect with a count of 0 has no burst and lives from its
    // rate alone.
    if (e.count > 0) ps.emission.bursts.push_back({0, e.count});
    ps.shape.kind = engine::ParticleSystem::ShapeModule::Kind::Circle;
    ps.shape.radius = e.radius;
    ps.colorOverLifetime.enabled = true;
    // White at both ends leaves the hue to the start colour, so the gradient contributes just the
    // fade to transparent.
    ps.colorOverLifetime.color =
        engine::Gradient::TwoColor(engine::Color::white, engine::Color::white.WithAlpha(0));
}

// Works in two passes: the first makes a template for every effect, looping or not, so that Effect
// can find it by name, and the second hands the one-shot effects to the pool.
void BuildEffects(Ctx& c) {
    // Two effects with the same name would share one map entry, and the later template would
    // replace the earlier.
    for (const EffectDesc& e : c.round.world.effects)
        c.effects[e.name] = engine::MakeTemplate("FX_" + e.name, [e](GameObject& root) {
            DesignParticles(*root.AddComponent<engine::ParticleSystem>(), e);
        });
    auto* pool = c.scene.CreateGameObject("PFXPool")->AddComponent<game::PFXPool>();
    pool->prewarmCopies = c.round.world.effectPrewarmCopies;
    // The template and its copy count go into two separate lists that are matched by index, so
    // they must be pushed together. Looping effects are left out of the pool. The map sorts by
    // name, so the pool's order is alphabetical and not that of the data.
    for (const auto& [name, tpl] : c.effects)
        if (const EffectDesc* d = c.round.world.Effect(name); d && !d->loop) {
            pool->pfxTemplates.push_back(tpl);
            pool->pfxCopies.push_back(d->copies);
        }
}

// ---- creatures ----

void AddBody(GameObject& go) {
    // The bodies are kinematic, so they are moved by code and not by forces. Two kinematic bodies
    // normally produce no contacts with each other, and since the player and the fish are both of
    // this kind, the full contacts flag is what lets a bite be noticed.
    auto* body = go.AddComponent<engine::Rigidbody2D>();
    body->SetKinematic(true);
    body->useFullKinematicContacts = true;
}

std::vector<game::PFXColours>
Colours(const std::vector<std::pair<engine::Color, engine::Color>>& cols) {
    std::vector<game::PFXColours> out;
    for (const auto& [a, b] : cols)
        out.push_back({a, b});
    return out;
}

// Makes the template for one kind of fish: shared body and art first, then the component for its
// behaviour, then the settings common to all kinds. The tint and the death effect are resolved
// now, not when a copy is made, so BuildEffects has to have run.
TemplatePtr FishTemplate(const FishDesc& d, Ctx& c) {
    const WarningRingDesc warning = c.round.creatures.warningRing;
    // The builder runs whenever a pool makes a copy; it keeps what it needs by value.
    auto build = [d, warning, meshes = c.meshes, tint = c.Tint(d.tint),
                  deathFx = c.Effect(d.deathEffect),
                  whiteTint = c.Tint(engine::Color::white)](GameObject& root) {
        root.tag = "Food";
        root.layer = engine::Layers::NameToLayer("Food");
        AddBody(root);
        // The collider is given as a fraction of the picture's size. The root itself stays
        // unscaled, because the size is applied to the art child, so it has to be multiplied in
        // here: a collider of 0.8 by 0.5 on a fish of size 2 becomes 1.6 by 1.
        root.AddComponent<engine::BoxCollider2D>()->SetSize(d.collider * d.size);
        // A fish changes its face only if both looks are present. With just one of them it falls
        // back to the plain picture.
        const bool faced = d.friendlyLook && d.angryLook;
        GameObject* art =
            AddPicture(root, "Art", meshes, faced ? d.friendlyLook : d.picture, d.size, tint);
        game::Enemy* fish = nullptr;
        // Each case adds its own component and leaves it in the base pointer, through which the
        // shared settings below are written. A new kind therefore needs a case here, or that
        // pointer stays null.
        switch (d.kind) {
        case FishKind::Fish:
            fish = root.AddComponent<game::Enemy>();
            break;
        case FishKind::Jelly: {
            auto* j = root.AddComponent<game::EnemyJelly>();
            j->inRangeKillDelay = d.inRangeKillDelay;
            fish = j;
            break;
        }
        case FishKind::Charging: {
            auto* ch = root.AddComponent<game::ChargingEnemy>();
            ch->followPlayerTime = d.followPlayerTime;
            ch->chargeDelay = d.chargeDelay;
            ch->chargeSpeed = d.chargeSpeed;
            ch->accelerationSpeed = d.accelerationSpeed;
            ch->decelerationSpeed = d.decelerationSpeed;
            fish = ch;
            break;
        }
        case FishKind::Chasing: {
            auto* ch = root.AddComponent<game::ChasingEnemy>();
            ch->chaseSpeed = d.chaseSpeed;
            fish = ch;
            break;
        }
        case FishKind::Gold: {
            auto* g = root.AddComponent<game::GoldFish>();
            g->fleeDistance = d.fleeDistance;
            g->coinsForEating = d.coins;
            fish = g;
            break;
        }
        case FishKind::Shooting: {
            auto* s = root.AddComponent<game::ShootingEnemy>();
            s->dashDelay = d.dashDelay;
            // The same art child also becomes the rotation object below, so both fields refer to
            // one object.
            s->artContainer = art;
            fish = s;
            break;
        }
        }
        // From here on the settings are common to all kinds and go through the base class, after
        // the switch has set the fields that belong to one kind.
        fish->rotationObj = art;
        fish->swimSpeed = d.swimSpeed;
        fish->swimRange = d.swimRange;
        fish->swimCurve = d.swimCurve;
        fish->playerDetectionRadius = d.detectionRadius;
        fish->playerLevelRequirement = d.level;
        fish->experienceForEating = d.experience;
        fish->points = d.points;
        fish->killsPlayer = d.killsPlayer;
        fish->deathPFX = deathFx;
        fish->pfxColours = Colours(d.deathColours);
        fish->warningAudio = d.warningAudio;
        if (faced) {
            // The filter is certain to exist here, because a faced fish always passes its friendly
            // look to AddPicture. Swapping the mesh on this filter changes the face without
            // touching the tint.
            fish->lookFilter = art->GetComponent<engine::MeshFilter>();
            fish->friendlyLook = meshes->Get(d.friendlyLook);
            fish->angryLook = meshes->Get(d.angryLook);
        }
        // The ring is made only for fish that can kill the player. Its width follows the collider
        // but has a minimum, so that a thin fish still gets a visible ring: size 2, collider width
        // 0.5, minimum 0.8 and scale 1.5 give 2 * 0.8 * 1.5 = 2.4. It uses the white material so
        // that the fish's tint does not colour it.
        if (warning.picture && d.killsPlayer) {
            GameObject* ring = AddPicture(
                root, "Warning", meshes, warning.picture,
                d.size * std::max(d.collider.x, warning.minWidth) * warning.scale, whiteTint);
            // The ring starts hidden, and the fish receives it in its list of warning objects.
            ring->SetActive(false);
            fish->warningObjects.emplace_back(ring);
        }
    };
    return engine::MakeTemplate(d.name, build);
}

// A mine uses the tag, layer and kind of body that fish have, so it meets the player under the
// same collision rules.
TemplatePtr MineTemplate(Ctx& c) {
    const PickupDesc d = c.round.creatures.mine;
    return engine::MakeTemplate("SeaMine", [d, meshes = c.meshes, fx = c.Effect(d.effect),
                                            tint = c.Tint(engine::Color::white)](GameObject& root) {
        root.tag = "Food";
        root.layer = engine::Layers::NameToLayer("Food");
        AddBody(root);
        // Unlike a fish's collider, this radius is taken as it stands and is not multiplied by the
        // picture size. Changing the size alone leaves the touch area as it was.
        root.AddComponent<engine::CircleCollider2D>()->SetRadius(d.radius);
        AddPicture(root, "Art", meshes, d.picture, d.size, tint);
        auto* mine = root.AddComponent<game::SeaMine>();
        // Above every player level: touching a mine always bites.
        mine->playerLevelRequirement = d.level;
        mine->killsPlayer = true;
        mine->explosionPFX = fx;
    });
}

// A coin gets a collider but no body of its own, unlike fish and mines, so contacts with it depend
// on the body of whatever touches it. The Pickup layer keeps it from meeting food, obstacles,
// water and other coins.
TemplatePtr CoinTemplate(Ctx& c) {
    const PickupDesc d = c.round.creatures.coin;
    return engine::MakeTemplate("Coin", [d, meshes = c.meshes, fx = c.Effect(d.effect),
                                         tint = c.Tint(engine::Color::white)](GameObject& root) {
        root.layer = engine::Layers::NameToLayer("Pickup");
        root.AddComponent<engine::CircleCollider2D>()->SetRadius(d.radius);
        AddPicture(root, "Art", meshes, d.picture, d.size, tint);
        auto* coin = root.AddComponent<game::Coin>();
        coin->coinsValue = d.value;
        coin->coinPFX = fx;
        coin->audioName = "";
    });
}

// Gives the pool one entry per fish in the list, with its level and number of copies. The gold
// fish and the shooting fish are not in that list: BuildKits hands their templates straight to
// their spawners.
void BuildEnemyPool(Ctx& c) {
    GameObject* obj = c.scene.CreateGameObject("EnemyPool");
    auto* pool = obj->AddComponent<game::EnemyPool>();
    for (const FishDesc& f : c.round.creatures.fish)
        pool->data.push_back({FishTemplate(f, c), f.level, f.copies});
}

// ---- kits ----

struct KitTemplates {
    // Made once in BuildKits and passed to each kit. Kit builders copy this struct, which copies
    // the handles and not the templates, so all kits spawn from the same three.
    TemplatePtr goldFish, coin, mine;
    float goldFishSpawnRadius = 0;
};

// Creates one item of a kit as a child of the kit's root, at a position local to it. The index
// goes into the name, so two items of the same type in a kit can be told apart. Coins, mines and
// gold fish are not created here; the kit only gets the spot that spawns them.
void AddKitItem(GameObject& kit, const KitItem& it, size_t index, const KitTemplates& t,
                float markerRadius, const std::shared_ptr<PictureMeshes>& meshes,
                const std::shared_ptr<engine::Material>& propMat,
                const std::shared_ptr<engine::Material>& currentMat,
                const CurrentArrowsDesc& arrows) {
    engine::Scene& scene = kit.scene();
    const std::string n = std::to_string(index);
    switch (it.type) {
    case KitItemType::Prop: {
        // A prop item must come with its description, as the pointer is followed without a test.
        const PropDesc& p = *it.prop;
        GameObject* go = scene.CreateGameObject(p.name + n, &kit);
        go->transform().SetLocalPosition({it.at.x, it.at.y, 0});
        go->transform().SetLocalEulerAngles({0, 0, it.rotation});
        // The scale sits on the parent of the art, so it multiplies the prop's own size: a picture
        // of size 3 in an item scaled by 0.5 appears 1.5 wide.
        go->transform().SetLocalScale({it.scale, it.scale, 1});
        AddPicture(*go, "Art", meshes, p.picture, p.size, propMat);
        // A prop that is not solid is finished here, as pure decoration with no body, collider or
        // obstacle behaviour.
        if (!p.solid) break;
        go->tag = "Obstacle";
        go->layer = engine::Layers::NameToLayer("Obstacle");
        AddBody(*go);
        if (p.circle)
            go->AddComponent<engine::CircleCollider2D>()->SetRadius(p.radius);
        else
            go->AddComponent<engine::BoxCollider2D>()->SetSize(p.box);
        auto* o = go->AddComponent<game::Obstacle>();
        o->rotationSpeed = it.spin;
        if (it.moves) {
            o->movementCurve = it.moveCurve;
            o->movementDirection = {it.moveDirection.x, it.moveDirection.y, 0};
        } else {
            // A prop that stays in place gets a flat curve at zero, so it does not depend on the
            // component's default curve. It can still spin, because the rotation speed is set in
            // both cases.
            o->movementCurve = engine::Curve::Constant(0);
        }
        break;
    }
    case KitItemType::Spawner: {
        GameObject* go = scene.CreateGameObject("EnemySpawner" + n, &kit);
        go->transform().SetLocalPosition({it.at.x, it.at.y, 0});
        // A marker's radius is first refreshed on a frame in which it is switched on, and a
        // kit switches markers on by that radius: each starts with its kit's widest one.
        auto* s = go->AddComponent<game::EnemySpawner>();
        s->spawnRadius = s->cachedSpawnRadius = markerRadius;
        break;
    }
    case KitItemType::GoldFish: {
        GameObject* go = scene.CreateGameObject("GoldFishSpawner" + n, &kit);
        go->transform().SetLocalPosition({it.at.x, it.at.y, 0});
        auto* s = go->AddComponent<game::GoldFishSpawner>();
        s->templ = t.goldFish;
        // The cast drops the fraction, so a chance of 12.9 becomes 12. The coin and mine spots
        // below take the chance without this cast.
        s->spawnChance = static_cast<int>(it.chance);
        s->spawnRadius = t.goldFishSpawnRadius;
        break;
    }
    case KitItemType::Coin:
    case KitItemType::Mine: {
        GameObject* go = scene.CreateGameObject(
            (it.type == KitItemType::Coin ? "CoinSpot" : "MineSpot") + n, &kit);
        go->transform().SetLocalPosition({it.at.x, it.at.y, 0});
        auto* s = go->AddComponent<game::ChancePooledObjectSpawner>();
        // Coin and mine spots differ only in their name and in this template.
        s->templ = it.type == KitItemType::Coin ? t.coin : t.mine;
        s->spawnChance = it.chance;
        break;
    }
    case KitItemType::Current: {
        GameObject* go = scene.CreateGameObject("Current" + n, &kit);
        go->transform().SetLocalPosition({it.at.x, it.at.y, 0});
        auto* f = go->AddComponent<game::ForceModifier>();
        f->m_type = it.force;
        f->forceAmount = it.amount;
        // Normalising leaves the strength to the amount alone: a direction of (3, 4) becomes (0.6,
        // 0.8), and making the vector longer in the data does not make the current stronger.
        f->forceDirection = it.direction.Normalized();
        f->effectingArea = engine::Rect(0, 0, it.size.x, it.size.y);
        // A few arrows along the flow show the current, centred on it.
        if (arrows.picture) {
            // The angle depends on the ratio of the two parts, so the raw direction will do here.
            // A flow straight up gives 90 degrees, which means the arrow picture has to point
            // right when unrotated.
            const float angle = std::atan2(it.direction.y, it.direction.x) * engine::Mathf::Rad2Deg;
            for (int i = 0; i < arrows.count; ++i) {
                // Counts arrows from the middle of the row, so they lie evenly around the item's
                // position: 3 arrows give -1, 0 and 1, and 4 give -1.5, -0.5, 0.5 and 1.5.
                const float k = static_cast<float>(i) - static_cast<float>(arrows.count - 1) * 0.5f;
                // The arrow's size follows the shorter side of the area, so a long, narrow current
                // does not get arrows scaled to its length.
                GameObject* arrow =
                    AddPicture(*go, "Flow" + std::to_string(i), meshes, arrows.picture,
                               std::min(it.size.x, it.size.y) * arrows.size, currentMat);
                // The spacing is a fraction of the area on each axis. With a width of 10, a
                // spacing of 0.2 and k = -1, the arrow stands at x = -2. The direction turns the
                // arrows but does not move them.
                arrow->transform().SetLocalPosition({it.size.x * arrows.spacing.x * k,
                                                     it.size.y * arrows.spacing.y * k,
                                                     arrows.depth});
                arrow->transform().SetLocalEulerAngles({0, 0, angle});
            }
        }
        break;
    }
    }
}

// Works out what is the same for all copies of a kit once, outside the builder, and leaves the
// creation of the items to the builder, which runs for each copy.
TemplatePtr KitTemplate(const KitDesc& k, const engine::Rect& rect, float scale,
                        const KitTemplates& t, Ctx& c,
                        const std::shared_ptr<engine::Material>& propMat) {
    auto currentMat = c.Tint(engine::Color::white);
    const CurrentArrowsDesc& arrows = c.round.world.currentArrows;
    float markerRadius = 0;
    // Takes the widest of the kit's spawn radii, so radii of 6, 9 and 7.5 give 9. An empty list
    // leaves 0.
    for (float r : k.percentages.spawnRadiusArr)
        markerRadius = std::max(markerRadius, r);
    // The kit description and the arrows are references in this function, but capturing them by
    // value copies the objects themselves, so the builder does not depend on the round data
    // staying alive.
    return engine::MakeTemplate(k.name, [k, rect, scale, t, markerRadius, meshes = c.meshes,
                                         propMat, currentMat, arrows](GameObject& root) {
        auto* kit = root.AddComponent<game::Kit>();
        kit->localRect = rect;
        kit->scale = scale;
        kit->spawnSetup = k.percentages;
        for (size_t i = 0; i < k.items.size(); ++i)
            AddKitItem(root, k.items[i], i, t, markerRadius, meshes, propMat, currentMat, arrows);
    });
}

// Prepares the templates that kits spawn from, then the manager with the kits of each stage, then
// the two helpers for fading kits and for shooting fish. The creature templates must exist before
// the first kit, because each kit builder captures them.
void BuildKits(Ctx& c) {
    KitTemplates t;
    t.goldFish = FishTemplate(c.round.creatures.goldFish, c);
    t.goldFishSpawnRadius = c.round.creatures.goldFish.spawnRadius;
    t.coin = CoinTemplate(c);
    t.mine = MineTemplate(c);
    // One material serves the props of all kits and stages. It is created directly and not through
    // Tint, so it stays separate from the creatures' white.
    auto propMat = std::make_shared<engine::Material>("Props");

    GameObject* obj = c.scene.CreateGameObject("KitManager");
    auto* km = obj->AddComponent<game::KitManager>();
    km->idleKitsPerStage = game::KitManager::MaxGridKits();
    const KitData& kits = c.round.kits;
    for (size_t s = 0; s < kits.stages.size(); ++s) {
        const StageKits& st = kits.stages[s];
        game::PlatformDifficultyContainer pc;
        // The stage's place in the data is its spawn level, starting at 0, so reordering the
        // stages in the data changes when their kits appear.
        pc.spawnLevel = static_cast<int>(s);
        // The default kit is kept apart from the list of level kits, but is built with the same
        // rectangle and the same stage scale.
        pc.defaultKit = KitTemplate(st.defaultKit, kits.rect, st.scale, t, c, propMat);
        for (const KitDesc& k : st.kits)
            pc.levelKits.push_back(KitTemplate(k, kits.rect, st.scale, t, c, propMat));
        km->kits.push_back(std::move(pc));
    }

    auto* fading = c.scene.CreateGameObject("KitFading")->AddComponent<game::KitFading>();
    fading->fadeTime = c.round.world.kitFadeTime;
    fading->fadeTranslationSpeed = c.round.world.kitFadeSpeed;
    // The fade has a material of its own, so colouring it does not alter the tints shared by
    // living creatures.
    fading->enemyMat = std::make_shared<engine::Material>("KitFade");
    fading->enemyMat->color = c.round.world.kitFadeColour;

    auto* shooter =
        c.scene.CreateGameObject("ShootingFishSpawner")->AddComponent<game::ShootingFishSpawner>();
    shooter->shootingFishTemplate = FishTemplate(c.round.creatures.shootingFish, c);
    shooter->spawnCheckIntervals = c.round.world.shootingCheckInterval;
    shooter->spawnChance = c.round.world.shootingChance;
}

// ---- backgrounds and water ----

void BuildBackground(Ctx& c) {
    // Makes one material and one tile template per background. The two lists in the component are
    // matched by index, so each pass of the loop must add exactly one entry to both.
    GameObject* obj = c.scene.CreateGameObject("Background");
    auto* bg = obj->AddComponent<game::BackgroundParallax>();
    const int bgLayer = engine::Layers::NameToLayer("BG");
    for (size_t i = 0; i < c.round.world.backgrounds.size(); ++i) {
        const BackgroundDesc& d = c.round.world.backgrounds[i];
        auto mat = std::make_shared<engine::Material>("Background" + std::to_string(i));
        mat->color = d.colour;
        bg->backgroundMaterials.push_back(mat);
        // The tile's fill is one rectangle picture with the decor on top.
        auto fill = std::make_shared<Picture>();
        // Fill and decor are gathered into a single picture, so a tile is one art child with one
        // mesh. The fill goes in first because the decor has to lie on top of it.
        engine::Shape base;
        base.kind = engine::ShapeKind::Rectangle;
        base.size = d.tile;
        base.color = d.base;
        base.gradient = true;
        base.color2 = d.base * c.round.world.backgroundShade;
        // Multiplying by the shade can change the alpha too. Putting the base's alpha back keeps
        // the dark end of the gradient as opaque as the other.
        base.color2.a = d.base.a;
        fill->push_back(base);
        for (const BackgroundDecor& deco : d.decor)
            for (engine::Shape s : *deco.picture) {
                // The loop works on a copy of the shape, so a decor picture used in several places
                // stays unchanged. The offset is scaled first and then moved: an offset of (1, 0)
                // at scale 2, placed at (5, 3), ends at (7, 3). In the other order the placement
                // would be scaled as well.
                s.offset = s.offset * deco.scale + deco.at;
                s.scale = s.scale * deco.scale;
                fill->push_back(s);
            }
        PicturePtr tilePic = fill;
        bg->backgroundKitTemplates.push_back(engine::MakeTemplate(
            "BackgroundTile" + std::to_string(i),
            [d, tilePic, mat, bgLayer, meshes = c.meshes](GameObject& root) {
                root.layer = bgLayer;
                root.AddComponent<game::BackgroundKit>()->backgroundRect =
                    engine::Rect(0, 0, d.tile.x, d.tile.y);
                // The size is 1 because the shapes are already laid out in the tile's own units.
                GameObject* art = AddPicture(root, "Art", meshes, tilePic, 1, mat);
                // The depth goes on the art child, which leaves the root's position free for
                // whoever places the tiles.
                art->transform().SetLocalPosition({0, 0, d.depth});
            }));
    }
}

void BuildWater(Ctx& c) {
    const WaterDesc& w = c.round.world.water;
    GameObject* obj = c.scene.CreateGameObject("WaterSurface");
    obj->layer = engine::Layers::NameToLayer("Water");
    // Half the width to the left puts the middle of the strip at x = 0: a width of 40 starts at
    // -20 and, with the scale below, reaches to 20.
    obj->transform().SetPosition({-w.width * 0.5f, w.y, 0.2f});
    obj->transform().SetLocalScale({w.width, w.depth, 1});
    auto* s = obj->AddComponent<game::EnvironmentWaveSurface>();
    // The waves are added in the order of the data, and an empty list leaves the surface with none
    // from here.
    for (const WaveDesc& d : w.waves) {
        game::EnvironmentWaveSurface::WaveData wd;
        wd.waveLength = d.length;
        wd.amplitude = d.amplitude;
        wd.speed = d.speed;
        wd.chop = d.chop;
        s->waves.push_back(wd);
    }
    s->surfaceColour = w.surfaceColour;
    s->surfaceThickness = w.thickness;
    s->segmentsPerUnit = w.segmentsPerUnit;
    s->skyHeight = w.skyHeight;
    s->skyHorizonColour = w.skyHorizon;
    s->skyZenithColour = w.skyZenith;
    s->surfaceMaterial = std::make_shared<engine::Material>("WaterSurface");
    s->waterMaterial = std::make_shared<engine::Material>("WaterBody");
    // Only the body takes its colour through the material. The line at the surface and the sky get
    // theirs through the component's fields above.
    s->waterMaterial->color = w.bodyColour;
    // The surface stays under the camera however far the fish swims sideways.
    obj->AddComponent<game::WaterParalax>()->paralaxDirs = {-1, 0, 0};
}

// ---- the player fish ----

TemplatePtr CharacterArtTemplate(Ctx& c, const std::shared_ptr<engine::Material>& playerMat) {
    const PlayerData& p = c.round.player;
    // Both states are made without a clip. Their names and that of the parameter matter, and two
    // of the three come from constants of the player class, so that the code driving the animator
    // and this controller cannot drift apart. All the level models share this one controller.
    auto controller = engine::AnimatorController::Builder()
                          .Float(std::string(game::Player::kMouthOpen))
                          .State("Swim", nullptr)
                          .State(std::string(game::Player::kBiteState), nullptr)
                          .DefaultState("Swim")
                          .Build();
    // The builder creates one model per art level under a common root. The level list is copied
    // into it, so it does not refer back to the round data.
    return engine::MakeTemplate(
        "CharacterArt_" + p.characterName,
        [levels = p.levels, name = p.characterName, deathCols = Colours(p.deathColours),
         trailTime = p.trailTime, trailStep = p.trailMinVertexDistance, meshes = c.meshes,
         playerMat, controller](GameObject& root) {
            auto* art = root.AddComponent<game::CharacterArt>();
            art->name = name;
            art->deathCols = deathCols;
            for (size_t i = 0; i < levels.size(); ++i) {
                const PlayerArtLevel& l = levels[i];
                GameObject* model =
                    root.scene().CreateGameObject("Level" + std::to_string(i), &root);
                // The body takes its name from the art class's own constant, so a search for that
                // node by name keeps working if the constant changes.
                AddPicture(*model, std::string(game::ArtObject::kBodyNode), meshes, l.picture,
                           l.size, playerMat);
                auto* trail = model->AddComponent<engine::TrailRenderer>();
                trail->time = trailTime;
                trail->startWidth = l.trailWidth;
                // The trail narrows to nothing, and its colour fades to transparent over the same
                // stretch.
                trail->endWidth = 0;
                trail->minVertexDistance = trailStep;
                trail->startColor = l.trailColour;
                trail->endColor = l.trailColour.WithAlpha(0);
                model->AddComponent<engine::Animator>()->controller = controller;
                // All models start switched off, the first one included. The builder does not
                // choose a level, so whoever uses the art has to switch one on.
                model->SetActive(false);
                game::ArtObject a;
                a.artGO = model;
                // The collider is stored as a rectangle and not added as a component: the player
                // has a single box collider, and each level brings the shape meant for it.
                a.colliderRect = l.collider;
                art->characterArtLevels.push_back(a);
            }
        });
}

// Assembles the player from the bottom up: body and collider, art, particle systems, and last the
// player component, which is given pointers to the parts made before it.
void BuildPlayer(Ctx& c) {
    const PlayerData& d = c.round.player;
    GameObject* obj = c.scene.CreateGameObject("Player");
    obj->transform().SetPosition({d.startPosition.x, d.startPosition.y, 0});
    AddBody(*obj);
    // No size is set here. The rectangles stored with the art levels describe the shape for each
    // level.
    obj->AddComponent<engine::BoxCollider2D>();
    // The same material goes to the body of each level and to the player component, so a change
    // made there shows whichever level is on display.
    auto playerMat = std::make_shared<engine::Material>("PlayerFish");
    // The template is needed for just one copy. Its handle is a temporary that ends with this
    // statement, while the instance lives on in the scene.
    GameObject* artRoot = c.scene.Instantiate(*CharacterArtTemplate(c, playerMat), obj);

    // The child and its particle system are created even if the effect's name is unknown, in which
    // case the system keeps its default design. The returned pointer can therefore be used without
    // a test.
    auto particles = [&c](GameObject& parent, const char* name, const std::string& effect) {
        GameObject* go = c.scene.CreateGameObject(name, &parent);
        auto* ps = go->AddComponent<engine::ParticleSystem>();
        if (const EffectDesc* e = c.round.world.Effect(effect)) DesignParticles(*ps, *e);
        return ps;
    };
    engine::ParticleSystem* bubbles = particles(*obj, "BubbleTrail", d.bubblesEffect);
    engine::ParticleSystem* boost = particles(*obj, "BoostPFX", d.boostEffect);
    // DesignParticles has set both flags from the effect's data. They are cleared afterwards so
    // that the boost is a single burst of play that waits to be started, even if the data describe
    // a looping effect.
    boost->main.playOnAwake = false;
    boost->main.loop = false;

    auto* p = obj->AddComponent<game::Player>();
    p->maxHealth = d.maxHealth;
    p->healthDepletionRate = d.healthDepletionRate;
    p->healthDepletionLevelUpDelay = d.healthDepletionLevelUpDelay;
    p->fishValue = d.fishValue;
    p->experienceCurve = d.experienceCurve;
    p->moveSpeed = d.moveSpeed;
    p->acceleration = d.acceleration;
    p->stoppingSpeed = d.stoppingSpeed;
    p->gravity = d.gravity;
    p->snapRotationThreshold = d.snapRotationThreshold;
    p->MoveSpeedTransitionRate = d.moveSpeedTransitionRate;
    p->scaleSpeed = d.scaleSpeed;
    p->boost = d.boost;
    p->lowHealthFlash = d.lowHealthFlash;
    p->flashThreshold = d.flashThreshold;
    p->invincibleTransitionTimer = d.invincibleTransitionTimer;
    p->majorTransformationIntervals = d.majorTransformationIntervals;
    p->doublePointsChance = d.doublePointsChance;
    p->playerMat = playerMat;
    // Effects that the data do not name correctly come back as null here, so these three fields
    // can be empty.
    p->deathPFX = c.Effect(d.deathEffect);
    p->evolvePFX = c.Effect(d.evolveEffect);
    p->aboveWaterSplashPFX = c.Effect(d.splashEffect);
    p->bubbleTrail = bubbles;
    p->boostPFX = boost;
    p->artContainer = artRoot->GetComponent<game::CharacterArt>();

    // The camera rig rides on the fish: the controller only zooms and shakes it locally.
    if (GameObject* rig = FindRoot(c.scene, "CameraRig")) {
        // With false the rig keeps its local values instead of its place in the world, and the
        // next line sets it exactly onto the fish. Without a root of that name the player is built
        // all the same and the camera stays where it is.
        rig->transform().SetParent(&obj->transform(), false);
        rig->transform().SetLocalPosition({0, 0, 0});
    }
}

// The screen-edge icon that announces a shooting fish.
void BuildWarningIcon(Ctx& c) {
    // The manager is created before the canvas is looked for, so it exists even in a scene that
    // has no canvas and hence no icon.
    c.scene.CreateGameObject("WarningIcons")->AddComponent<game::WarningIconManager>();
    GameObject* canvas = FindRoot(c.scene, "Canvas");
    if (!canvas) return;
    const WarningIconDesc d = c.round.world.warningIcon;
    const int ui = engine::Layers::NameToLayer("UI");
    TemplatePtr icon = engine::MakeTemplate("WarningIcon", [d, ui](GameObject& root) {
        root.layer = ui;
        auto* rt = root.AddComponent<engine::RectTransform>();
        // Both anchors and the pivot lie at the right edge, half way up, so the icon's right side
        // touches the edge of the canvas whatever its size.
        rt->SetAnchors({1, 0.5f}, {1, 0.5f});
        rt->SetSizeDelta({d.size, d.size});
        rt->SetPivot({1, 0.5f});
        auto* img = root.AddComponent<engine::Image>();
        img->sprite = d.sprite;
        img->color = d.colour;
        // The icon is only for show, so it must not catch clicks or touches meant for what lies
        // beneath it.
        img->raycastTarget = false;
    });
    GameObject* placed = c.scene.Instantiate(*icon, canvas);
    // The notifier is added to the placed icon and not in the builder, so further copies made from
    // the template come without one. The points popup does this the other way round.
    placed->AddComponent<game::WarningIconNotifier>()->myTemplate = icon;
}

// The rising "+points" text shown where a fish was eaten.
void BuildPointsPopup(Ctx& c) {
    // As with the warning icon, the pool exists even when there is no canvas to place a popup on.
    c.scene.CreateGameObject("PointsPopups")->AddComponent<game::PointsPopupPool>();
    GameObject* canvas = FindRoot(c.scene, "Canvas");
    if (!canvas) return;
    const int ui = engine::Layers::NameToLayer("UI");
    const PointsPopupDesc d = c.round.world.pointsPopup;
    TemplatePtr popup = engine::MakeTemplate("PointsPopup", [ui, d](GameObject& root) {
        root.layer = ui;
        root.AddComponent<engine::RectTransform>()->SetSizeDelta(d.size);
        // The group keeps the popup and what it contains from blocking input, so it can rise over
        // buttons.
        root.AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
        GameObject* label = root.scene().CreateGameObject("Label", &root);
        label->layer = ui;
        auto* rt = label->AddComponent<engine::RectTransform>();
        // Anchors at opposite corners together with a size delta of zero stretch the label over
        // the whole popup, so the size is set in one place, on the root.
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetSizeDelta({0, 0});
        auto* text = label->AddComponent<engine::Text>();
        text->text = "+0";
        text->fontSize = d.fontSize;
        text->bold = true;
        text->alignment = engine::TextAlign::MiddleCenter;
        text->color = d.colour;
        text->raycastTarget = false;
        // Being part of the builder, the notifier is present on each copy. What it lacks at this
        // point is the template handle.
        root.AddComponent<game::PointsPopupNotifier>();
    });
    GameObject* placed = c.scene.Instantiate(*popup, canvas);
    // The handle exists only once MakeTemplate has returned, so it cannot be set inside the
    // builder and is filled in on the placed copy.
    placed->GetComponent<game::PointsPopupNotifier>()->myTemplate = popup;
}

} // namespace

// The order matters in one place above all: the effects come before everything that looks one up.
// Inputs are expected to have passed ParseRound, since the steps here do not repeat its checks.
BuiltRound BuildRound(engine::Scene& scene, const RoundData& round) {
    Ctx c(scene, round);
    SetUpLayers();
    BuildEffects(c);
    BuiltRound built;
    // Either of the two effects is null if its name is not among the round's effects.
    built.levelEvolutionEffect = c.Effect(round.world.levelEvolutionEffect);
    built.levelDeathEffect = c.Effect(round.world.levelDeathEffect);
    BuildEnemyPool(c);
    BuildBackground(c);
    BuildWater(c);
    BuildKits(c);
    BuildPlayer(c);
    BuildWarningIcon(c);
    BuildPointsPopup(c);
    return built;
}

} // namespace content

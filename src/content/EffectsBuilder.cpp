/*
 * Turns the text of effects.json into an EffectsData and then turns that into scene objects. The
 * reading functions share one JsonReader: a bad value is reported there, a fallback takes its
 * place and reading goes on, and ParseEffects drops the whole result if anything was reported. The
 * building functions copy the values into components without checking them again, so the ranges
 * and names they rely on hold because parsing came first.
 */
#include "content/EffectsBuilder.h"

#include <memory>
#include <set>
#include <utility>

#include "content/DataReaders.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/storage/JsonReader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameLayers.h"
#include "game/effects/Framerate.h"
#include "game/effects/LightRay.h"
#include "game/effects/ScrollLightRays.h"
#include "game/effects/WhiteFlash.h"
#include "game/world/Paralax.h"
#include "game/world/WaterParalax.h"

namespace content {

using engine::Json;
using engine::JsonReader;

namespace {

// ---- reading ----

int ReadLayer(JsonReader& r, const Json& o, const std::string& p) {
    const std::string name = r.RequireString(o, "layer", p);
    const int layer = game::GameLayers::NameToLayer(name); // read before the scene exists
    // The complaint is made only while nothing else has been reported, so a missing "layer" does
    // not draw a second message about an unknown name.
    if (layer < 0 && r.Ok())
        r.Error(JsonReader::Member(p, "layer"), "expected a layer name, got \"" + name + "\"");
    // An unknown name becomes layer 0, so no negative index gets into a description. The file is
    // refused in that case anyway, since an error is on record by now.
    return layer < 0 ? 0 : layer;
}

// Reports a missing key under its full path and hands back a default vector, so the caller can go
// on reading its other keys.
engine::Vec3 RequireVec3(JsonReader& r, const Json& o, const char* key, const std::string& p) {
    if (!o.Has(key)) {
        r.Error(JsonReader::Member(p, key), "expected an [x, y, z] vector");
        return {};
    }
    return ReadVec3(r, o.Get(key), JsonReader::Member(p, key));
}

// A [min, max] pair of numbers above zero (or at least zero when zeroOk).
engine::Vec2 RequireRange(JsonReader& r, const Json& o, const char* key, const std::string& p,
                          bool zeroOk) {
    const std::string kp = JsonReader::Member(p, key);
    // The fallback {1, 1} passes the checks callers make afterwards. A missing "fade", for
    // example, does not also trip the test for values above 1 in ReadBubbles.
    if (!o.Has(key)) {
        r.Error(kp, "expected a [min, max] pair");
        return {1, 1};
    }
    const engine::Vec2 v = ReadVec2(r, o.Get(key), kp);
    // Testing the lower end is enough once min <= max holds. With zeroOk false [0, 5] is refused
    // because 0 is not above zero; with zeroOk true it passes, and [-1, 5] is refused either way.
    if (v.x > v.y)
        r.Error(kp, "expected min no larger than max");
    else if (zeroOk ? v.x < 0 : !(v.x > 0))
        r.Error(kp, zeroOk ? "expected numbers of zero or more" : "expected positive numbers");
    return v;
}

// Fills out in place, so optional keys that are missing leave the defaults of FlashDesc standing.
void ReadFlash(JsonReader& r, const Json& root, FlashDesc& out) {
    const Json f = r.RequireObject(root, "flash", "");
    const std::string p = "flash";
    out.sortingOrder =
        OptionalCount(r, f, "sortingOrder", p, out.sortingOrder, -32768, 32767, "an order");
    if (f.Has("colour"))
        out.colour = ReadColor(r, f.Get("colour"), JsonReader::Member(p, "colour"));
    Json anims = r.RequireArray(f, "animations", p);
    const std::string ap = JsonReader::Member(p, "animations");
    // A list that fails the size check is swapped for an empty value, so the loop below has
    // nothing to walk. The r.Ok() test on the next line then keeps the emptied list from being
    // reported as too short as well.
    if (!CheckSize(r, anims, ap, kMaxFlashAnimations)) anims = Json();
    if (r.Ok() && anims.Size() == 0) r.Error(ap, "expected at least one flash animation");
    // Serves two checks: it catches a name used twice, and it later tells whether roundStart names
    // one of these animations.
    std::set<std::string> names;
    for (size_t i = 0; i < anims.Size(); ++i) {
        const std::string ip = JsonReader::Index(ap, i);
        const Json a = anims.At(i);
        FlashAnimationDesc d;
        d.name = r.RequireString(a, "name", ip);
        if (r.Ok() && d.name.empty()) r.Error(JsonReader::Member(ip, "name"), "expected a name");
        // insert() gives false when the name is already in the set. Names must differ because each
        // one becomes the name of an animator state in BuildFlash.
        if (r.Ok() && !names.insert(d.name).second)
            r.Error(JsonReader::Member(ip, "name"),
                    "expected a new name, got \"" + d.name + "\" again");
        d.alpha = RequireCurve(r, a, "alpha", ip);
        // The keys' values end up as the image's alpha, hence the limit of 0 to 1. The r.Ok() test
        // stops a curve with several bad keys from being reported more than once.
        for (const engine::Keyframe& k : d.alpha.keys())
            if (r.Ok() && (k.value < 0 || k.value > 1))
                r.Error(JsonReader::Member(ip, "alpha"), "expected alpha values from 0 to 1");
        out.animations.push_back(std::move(d));
    }
    out.roundStart = r.OptionalString(f, "roundStart", p, "");
    // An empty roundStart means no flash at the start of a round. The r.Ok() test matters here,
    // because names stops being filled after the first error and a correct roundStart could then
    // seem unknown.
    if (r.Ok() && !out.roundStart.empty() && !names.count(out.roundStart))
        r.Error(JsonReader::Member(p, "roundStart"),
                "expected the name of a flash animation, got \"" + out.roundStart + "\"");
}

// Reads one entry of "lightRays"; p is the entry's path, used in the messages. After a bad value
// it still returns a row, which ParseEffects discards with the rest.
LightRowDesc ReadLightRow(JsonReader& r, const Json& o, const std::string& p) {
    LightRowDesc d;
    d.layer = ReadLayer(r, o, p);
    d.position = RequireVec3(r, o, "position", p);
    d.numRays = r.RequireInt(o, "numRays", p, d.numRays);
    if (d.numRays < 1 || d.numRays > 64)
        r.Error(JsonReader::Member(p, "numRays"), "expected a count from 1 to 64");
    d.spacing = RequirePositive(r, o, "spacing", p);
    d.scrollSpeed = r.RequireFloat(o, "scrollSpeed", p, d.scrollSpeed);
    // Keeping the speed at zero or more leaves the way the row drifts to scrollDir alone, which is
    // checked next. Zero gives a row that stands still.
    if (d.scrollSpeed < 0) r.Error(JsonReader::Member(p, "scrollSpeed"), "expected zero or more");
    // Only the x part is limited, so [0, 0, 0] and directions straight up or down are accepted
    // too.
    d.scrollDir = RequireVec3(r, o, "scrollDir", p);
    // The row refills on its +x end, so it may only drift towards -x.
    if (d.scrollDir.x > 0)
        r.Error(JsonReader::Member(p, "scrollDir"), "expected a direction without a +x part");
    d.rayWidth = RequirePositive(r, o, "rayWidth", p);
    d.rayHeight = RequirePositive(r, o, "rayHeight", p);
    d.rayDirection = RequireVec3(r, o, "rayDirection", p);
    d.startColour = RequireColor(r, o, "startColour", p);
    d.endColour = RequireColor(r, o, "endColour", p);
    return d;
}

// Reads the whole section even when "enabled" is false, so bubbles that are switched off still
// need a complete and valid description.
void ReadBubbles(JsonReader& r, const Json& root, BubblesDesc& d) {
    const Json o = r.RequireObject(root, "bubbles", "");
    const std::string p = "bubbles";
    d.enabled = r.OptionalBool(o, "enabled", p, true);
    d.layer = ReadLayer(r, o, p);
    d.position = RequireVec3(r, o, "position", p);
    d.rate = r.RequireFloat(o, "rate", p, d.rate);
    if (d.rate < 0) r.Error(JsonReader::Member(p, "rate"), "expected zero or more per second");
    // A lifetime or size of zero is refused, while speed passes true for zeroOk, so bubbles may
    // start at rest.
    d.lifetime = RequireRange(r, o, "lifetime", p, false);
    d.speed = RequireRange(r, o, "speed", p, true);
    d.size = RequireRange(r, o, "size", p, false);
    d.spread = RequirePositive(r, o, "spread", p);
    d.angle = r.RequireFloat(o, "angle", p, d.angle);
    if (d.angle < 0 || d.angle > 90)
        r.Error(JsonReader::Member(p, "angle"), "expected degrees from 0 to 90");
    // Takes either sign. BuildBubbles negates it into gravity, so a negative buoyancy makes the
    // bubbles sink.
    d.buoyancy = r.OptionalFloat(o, "buoyancy", p, d.buoyancy);
    const Json colours = r.RequireArray(o, "colours", p);
    const std::string cp = JsonReader::Member(p, "colours");
    if (r.Ok() && colours.Size() != 2) r.Error(cp, "expected two colours");
    // The two entries are touched only when the list is known to hold exactly two. After an
    // earlier error both colours stay white.
    if (r.Ok()) {
        d.colourA = ReadColor(r, colours.At(0), JsonReader::Index(cp, 0));
        d.colourB = ReadColor(r, colours.At(1), JsonReader::Index(cp, 1));
    }
    d.maxParticles = r.RequireInt(o, "maxParticles", p, d.maxParticles);
    if (d.maxParticles < 1 || d.maxParticles > 2000)
        r.Error(JsonReader::Member(p, "maxParticles"), "expected a count from 1 to 2000");
    d.fade = RequireRange(r, o, "fade", p, true);
    // RequireRange has already made sure that 0 <= in <= out, so testing the larger end keeps both
    // inside 0 to 1. BuildBubbles needs that order for its gradient keys.
    if (d.fade.y > 1) r.Error(JsonReader::Member(p, "fade"), "expected fractions from 0 to 1");
    // Sharing the range check means the end factor cannot be below the start factor: a bubble
    // grows or keeps its size over its life, but does not shrink.
    d.growth = RequireRange(r, o, "growth", p, false);
}

// ---- building ----

void BuildFlash(engine::Scene& scene, const FlashDesc& d) {
    // Builds a canvas holding one full-screen image, whose alpha is driven by an animator with one
    // state per flash animation.
    const int uiLayer = engine::Layers::NameToLayer("UI");
    // Its own canvas, above every screen whoever adds them later.
    engine::GameObject* canvasObj = scene.CreateGameObject("FlashCanvas");
    canvasObj->layer = uiLayer;
    auto* canvas = canvasObj->AddComponent<engine::Canvas>();
    canvas->referenceResolution = {1080, 1920};
    canvas->fitInside = true;
    canvas->sortingOrder = d.sortingOrder;

    engine::GameObject* obj = scene.CreateGameObject("WhiteFlash", canvasObj);
    obj->layer = uiLayer;
    auto* rt = obj->AddComponent<engine::RectTransform>();
    // Anchors in opposite corners together with a zero size delta stretch the image over the whole
    // canvas, whatever its size.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    auto* img = obj->AddComponent<engine::Image>();
    // Starts fully transparent, so nothing covers the screen until an animation raises the alpha.
    // Any alpha given in the designer's colour is dropped here.
    img->color = d.colour.WithAlpha(0);
    // The image lies over the whole screen even while it is invisible; as a raycast target it
    // would take the input meant for the screens below.
    img->raycastTarget = false;

    engine::AnimatorController::Builder states;
    // This state has no clip, so nothing writes the alpha while the animator rests in it.
    states.State("Idle", nullptr);
    // A clip lasts until its curve's last key: keys at 0, 0.1 and 0.4 seconds give a clip of 0.4
    // seconds.
    for (const FlashAnimationDesc& a : d.animations)
        states.State(a.name, engine::AnimationClip::Builder(a.name)
                                 .Length(a.alpha.LastTime())
                                 .Track("", "Graphic.color.a", a.alpha)
                                 .Build());
    obj->AddComponent<engine::Animator>()->controller = states.Build();
    // Either empty or the name of a state added above, as ReadFlash has checked.
    obj->AddComponent<game::WhiteFlash>()->roundStartAnim = d.roundStart;
}

// Makes a rig object that carries the row's position and movement, with one child that serves as
// the pattern for its rays. The index only tells the rigs' names apart.
void BuildLightRow(engine::Scene& scene, const LightRowDesc& d, int index) {
    engine::GameObject* rig = scene.CreateGameObject("LightRays " + std::to_string(index));
    rig->layer = d.layer;
    rig->transform().SetPosition(d.position);
    // Keeps its place in the view as the camera swims along; the row itself drifts.
    rig->AddComponent<game::Paralax>()->paralaxAmount = -1;

    engine::GameObject* tplObj = scene.CreateGameObject("LightShaft", rig);
    tplObj->layer = d.layer;
    // The look of the whole row is set on this single ray, which ScrollLightRays receives below as
    // its rayTemplate.
    auto* tpl = tplObj->AddComponent<game::LightRay>();
    tpl->rayHeight = d.rayHeight;
    tpl->rayDirection = d.rayDirection;
    tpl->rayWidth = d.rayWidth;
    tpl->startCol = d.startColour;
    tpl->endCol = d.endColour;
    // Made anew on each call, so a change to one row's material does not reach the other rows.
    tpl->lightShaftMat = std::make_shared<engine::Material>("LightShaft");

    auto* rays = rig->AddComponent<game::ScrollLightRays>();
    rays->rayTemplate = tpl;
    rays->numRays = d.numRays;
    rays->spacing = d.spacing;
    rays->scrollSpeed = d.scrollSpeed;
    rays->scrollDir = d.scrollDir;
}

void BuildBubbles(engine::Scene& scene, const BubblesDesc& d) {
    engine::GameObject* obj = scene.CreateGameObject("Bubbles");
    obj->layer = d.layer;
    obj->transform().SetPosition(d.position);
    // Follows the view on both axes; the bubbles themselves stay where they rose.
    obj->AddComponent<game::WaterParalax>()->paralaxDirs = {-1, -1, 0};

    auto* ps = obj->AddComponent<engine::ParticleSystem>();
    ps->main.duration = 10;
    ps->main.loop = true;
    ps->main.startLifetime = {d.lifetime.x, d.lifetime.y};
    ps->main.startSpeed = {d.speed.x, d.speed.y};
    ps->main.startSize = {d.size.x, d.size.y};
    ps->main.startColor = {d.colourA, d.colourB};
    // Gravity pulls down, so an upward pull needs the opposite sign: a buoyancy of 0.02 becomes a
    // modifier of -0.02.
    ps->main.gravityModifier = -d.buoyancy;
    // World space keeps bubbles already released from being dragged along when the emitter moves
    // with the view.
    ps->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    ps->main.maxParticles = d.maxParticles;
    ps->emission.rateOverTime = d.rate;
    ps->shape.kind = engine::ParticleSystem::ShapeModule::Kind::Cone;
    ps->shape.radius = d.spread;
    ps->shape.angle = d.angle;
    // Fade in after leaving the emitter, out before popping.
    const engine::GradientAlphaKey alpha[] = {{0, 0}, {1, d.fade.x}, {1, d.fade.y}, {0, 1}};
    // One white key leaves the bubbles' own colours alone, so just the alpha changes. Keys are
    // {value, time}: a fade of [0.15, 0.8] gives alpha 0 at birth, 1 from 0.15 to 0.8 of the life,
    // and 0 at its end.
    const engine::GradientColorKey white[] = {{engine::Color::white, 0}};
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.color = engine::Gradient(white, alpha);
    ps->sizeOverLifetime.enabled = true;
    // A factor on the start size: with growth [0.7, 1.2] a bubble of size 0.1 begins at 0.07 and
    // ends at 0.12.
    ps->sizeOverLifetime.size = engine::Curve::Linear(0, d.growth.x, 1, d.growth.y);
}

} // namespace

// All or nothing: the result holds data only if no reader reported an error. error is written on
// failure and left untouched on success.
std::optional<EffectsData> ParseEffects(std::string_view text, std::string& error,
                                        const std::string& fileName) {
    JsonReader r(fileName);
    const Json root = ParseDesignerJson(r, text);
    EffectsData out;
    if (r.Ok() && r.ExpectObject(root, "")) {
        ReadFlash(r, root, out.flash);
        Json rows = r.RequireArray(root, "lightRays", "");
        // As with the flash animations, an oversized list is emptied so that none of its rows are
        // read.
        if (!CheckSize(r, rows, "lightRays", kMaxLightRows)) rows = Json();
        for (size_t i = 0; i < rows.Size(); ++i) {
            const std::string p = JsonReader::Index("lightRays", i);
            if (r.ExpectObject(rows.At(i), p))
                out.lightRows.push_back(ReadLightRow(r, rows.At(i), p));
        }
        ReadBubbles(r, root, out.bubbles);
        const Json fr = r.RequireObject(root, "framerate", "");
        out.framerateInterval = RequirePositive(r, fr, "updateInterval", "framerate");
    }
    if (!r.Ok()) {
        // Later errors may just follow from the first one, so the first is the one passed on.
        error = r.FirstError();
        return std::nullopt;
    }
    return out;
}

std::optional<EffectsData> LoadEffects(std::string& error) {
    // The loader is given error directly, so a failed load returns without setting a message here.
    auto text = LoadDesignerText("effects.json", error);
    if (!text) return std::nullopt;
    return ParseEffects(*text, error);
}

// Expects data that came through ParseEffects, since none of its values are tested again.
void BuildEffects(engine::Scene& scene, const EffectsData& data) {
    BuildFlash(scene, data.flash);
    for (size_t i = 0; i < data.lightRows.size(); ++i)
        BuildLightRow(scene, data.lightRows[i], static_cast<int>(i));
    // Switched-off bubbles get no object at all, rather than an inactive one.
    if (data.bubbles.enabled) BuildBubbles(scene, data.bubbles);
    engine::GameObject* fps = scene.CreateGameObject("Framerate");
    fps->AddComponent<game::Framerate>()->fpsUpdateInterval = data.framerateInterval;
}

} // namespace content

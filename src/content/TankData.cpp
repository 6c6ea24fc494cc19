/*
 * Parses the tank file into a TankData and checks it, partly against the art library and the
 * settings. ParseTank reads the root member by member through one JsonReader, and Reader supplies
 * the shapes that repeat, such as pictures, stages and effects. A failed check records an error
 * and reading goes on, except for the file's own pictures, whose failure returns at once. At the
 * end, a recorded error means that nothing is returned. LoadTank fetches the text and hands it to
 * ParseTank.
 */
#include "content/TankData.h"

#include <array>

#include "content/DataReaders.h"
#include "content/SettingsData.h"
#include "content/WorldData.h"
#include "engine/storage/Json.h"
#include "engine/storage/JsonReader.h"
#include "game/ui/PanelManager.h"

namespace content {

namespace {

using engine::Json;
using engine::JsonReader;

// The viewpoint names in CameraPositions order.
constexpr std::array<const char*, 9> kViewpoints = {
    "Fishtank", "Eggs", "EggA", "EggB", "Shop", "Feed", "MainMenu", "Settings", "EggSolo"};
constexpr int kMinStages = 4;
constexpr int kMinSkins = 3;
constexpr int kMaxPodiums = 4;

// Borrows the JsonReader and both picture libraries for the length of one ParseTank call. The
// library own is the one inside the TankData being filled, so that object must stay in place while
// this is in use.
struct Reader {
    JsonReader& r;
    const ArtLibrary& art;
    const ArtLibrary& own;

    // Looks in the file's own pictures before the shared art, so a name found in both means the
    // tank file's. An empty string gets its own error when the picture is required, while an
    // absent key adds none here, being left to RequireString. The result can be null, without an
    // error when an optional name is empty.
    PicturePtr Picture(const Json& obj, std::string_view key, std::string_view path,
                       bool required = true) {
        const std::string name =
            required ? r.RequireString(obj, key, path) : r.OptionalString(obj, key, path, "");
        if (name.empty()) {
            if (required && obj.Has(key))
                r.Error(JsonReader::Member(path, key), "expected the name of a picture");
            return nullptr;
        }
        if (PicturePtr p = own.Picture(name)) return p;
        if (PicturePtr p = art.Picture(name)) return p;
        r.Error(JsonReader::Member(path, key),
                "expected the name of a picture in tank.json's pictures or art.json, got \"" +
                    name + "\"");
        return nullptr;
    }

    PlacedPicture Placed(const Json& v, std::string_view path) {
        PlacedPicture p;
        if (!r.ExpectObject(v, path)) return p;
        p.picture = Picture(v, "picture", path);
        p.at = RequireVec2(r, v, "at", path);
        // The scale may be one number or a pair: 2 becomes {2, 2}, while [2, 1] stretches the
        // width alone. When it is left out, PlacedPicture's default stays.
        const Json scale = v.Get("scale");
        if (scale.IsNumber()) {
            const float s = static_cast<float>(scale.AsNumber());
            p.scale = {s, s};
        } else if (!scale.IsNull()) {
            p.scale = ReadVec2(r, scale, JsonReader::Member(path, "scale"));
        }
        p.rotation = r.OptionalFloat(v, "rotation", path, 0);
        p.depth = r.OptionalFloat(v, "depth", path, 0);
        return p;
    }

    std::vector<PlacedPicture> PlacedList(const Json& obj, std::string_view key,
                                          std::string_view path) {
        std::vector<PlacedPicture> out;
        const Json list = obj.Get(key);
        // A missing list is allowed and gives an empty one; any other value that is not an array
        // is an error.
        if (list.IsNull()) return out;
        const std::string at = JsonReader::Member(path, key);
        if (!r.ExpectArray(list, at)) return out;
        for (size_t i = 0; i < list.Size(); ++i)
            out.push_back(Placed(list.At(i), JsonReader::Index(at, i)));
        return out;
    }

    TankStageDesc Stage(const Json& v, std::string_view path, bool skin) {
        TankStageDesc s;
        if (!r.ExpectObject(v, path)) return s;
        // Levels and skins share one shape, but only skins carry a name and a cost, so these keys
        // are not looked at for a level.
        if (skin) {
            s.name = r.RequireString(v, "name", path);
            if (v.Has("name") && s.name.empty())
                r.Error(JsonReader::Member(path, "name"), "expected a skin name");
            s.cost = r.RequireInt(v, "cost", path);
            if (s.cost < 0)
                r.Error(JsonReader::Member(path, "cost"), "expected a cost of 0 or more");
        }
        s.decor = PlacedList(v, "decor", path);
        const Json podiums = r.RequireArray(v, "podiums", path);
        const std::string at = JsonReader::Member(path, "podiums");
        for (size_t i = 0; i < podiums.Size(); ++i)
            s.podiums.push_back(ReadVec2(r, podiums.At(i), JsonReader::Index(at, i)));
        // The count is judged only when an array was there, so a missing one does not also draw
        // this message. Zero podiums and five are both refused.
        if (podiums.IsArray() &&
            (s.podiums.empty() || s.podiums.size() > static_cast<size_t>(kMaxPodiums)))
            r.Error(at, "expected 1 to " + std::to_string(kMaxPodiums) + " podiums");
        s.podium = Picture(v, "podium", path);
        s.chestAt = RequireVec2(r, v, "chestAt", path);
        return s;
    }

    // The value is returned even when it is negative; the recorded error is what keeps it from
    // reaching the game.
    int NonNegative(const Json& obj, std::string_view key, std::string_view path) {
        const int n = r.RequireInt(obj, key, path);
        if (n < 0) r.Error(JsonReader::Member(path, key), "expected a whole number of 0 or more");
        return n;
    }

    // One of the chest's effects: idle ones loop on a rate, bursts play a count once (the
    // effect pool takes a burst back only once it has stopped).
    EffectDesc Effect(const Json& effects, std::string_view key, bool idle) {
        const std::string at = JsonReader::Member("chest.effects", key);
        const Json e = r.RequireObject(effects, key, "chest.effects");
        if (!e.IsObject()) return {};
        EffectDesc d = ReadEffect(r, e, at);
        d.name = std::string(key);
        // Ok covers the whole file so far, so after any earlier error the idle and burst rules are
        // skipped. They make sense only for values that were read in full.
        if (!r.Ok()) return d;
        // Each kind refuses the other's keys: a loop with a rate of 12 and no count passes as
        // idle, and a count of 20 with no loop and a rate of 0 passes as a burst. An idle effect
        // is refused for naming a count at all, even 0.
        if (idle && (!d.loop || !(d.rate > 0) || e.Has("count")))
            r.Error(at, "expected an idle effect: \"loop\": true, a \"rate\" above 0, no "
                        "\"count\"");
        else if (!idle && (d.loop || !e.Has("count") || d.count <= 0 || d.rate > 0))
            r.Error(at, "expected a burst: no \"loop\", a \"count\" above 0, no \"rate\"");
        // Replaces whatever count ReadEffect left for the absent key, so that ChestEffect does not
        // reserve particles for a burst that never comes.
        if (idle) d.count = 0; // an idle effect only trickles
        return d;
    }
};

} // namespace

std::optional<TankData> ParseTank(std::string_view text, const ArtLibrary& art,
                                  const SettingsData& settings,
                                  [[maybe_unused]] const WorldData* world, std::string& error,
                                  const std::string& fileName) {
    JsonReader r(fileName);
    const Json root = r.Parse(text);
    TankData d;
    if (r.Ok() && r.ExpectObject(root, "")) {
        // The file's own pictures first: everything below may name them.
        const Json pictures = r.RequireObject(root, "pictures", "");
        if (pictures.IsObject()) {
            // ParseArt takes the text of a whole art file, so the pictures are wrapped in one with
            // an empty sprites member and written back to text. It gets this file's name so that
            // its errors point here.
            Json wrapped = Json::Object();
            wrapped.Set("pictures", pictures);
            wrapped.Set("sprites", Json::Object());
            std::string artError;
            auto lib = ParseArt(wrapped.Dump(), artError, fileName);
            if (!lib) {
                error = artError; // already names the file and the place
                return std::nullopt;
            }
            // This has to come before the Reader below is put to use, as it looks names up in
            // d.pictures.
            d.pictures = std::move(*lib);
        }
        Reader in{r, art, d.pictures};

        d.position = RequireVec2(r, root, "position", "");
        const Json rect = root.Get("swimmingRect");
        if (rect.IsNull())
            r.Error("swimmingRect", "expected [x, y, width, height]");
        else
            d.swimmingRect = ReadRect(r, rect, "swimmingRect");
        if (d.swimmingRect.width <= 0 || d.swimmingRect.height <= 0)
            r.Error("swimmingRect", "expected a positive width and height");
        const engine::Vec2 scale = RequireVec2(r, root, "fishScale", "");
        d.minFishScale = scale.x;
        d.maxFishScale = scale.y;
        // Equal values are allowed and leave no spread in size; [0.5, 1.5] passes and [1.5, 0.5]
        // does not.
        if (scale.x <= 0 || scale.y < scale.x)
            r.Error("fishScale", "expected [min, max] with 0 < min <= max");
        d.preFTUECoins = in.NonNegative(root, "preFTUECoins", "");
        d.coinsFromAdCrab = in.NonNegative(root, "coinsFromAdCrab", "");

        const Json camera = r.RequireObject(root, "camera", "");
        if (camera.IsObject()) {
            d.cameraBackground = RequireColor(r, camera, "background", "camera");
            const Json markers = r.RequireObject(camera, "markers", "camera");
            // Sized up front so that index i stays the marker of viewpoint i, even when an earlier
            // one was bad and got skipped. BuildTank casts that index to a CameraPositions value.
            d.markers.resize(kViewpoints.size());
            for (size_t i = 0; markers.IsObject() && i < kViewpoints.size(); ++i) {
                const std::string at = JsonReader::Member("camera.markers", kViewpoints[i]);
                const Json m = r.RequireObject(markers, kViewpoints[i], "camera.markers");
                if (!m.IsObject()) continue;
                d.markers[i].at = RequireVec2(r, m, "at", at);
                d.markers[i].size = RequirePositive(r, m, "size", at);
            }
            // A second pass over the keys that are present catches names outside the list, such as
            // an extra misspelt one that the loop above never asks for.
            for (const std::string& k :
                 markers.IsObject() ? markers.Keys() : std::vector<std::string>{}) {
                bool known = false;
                for (const char* v : kViewpoints)
                    known = known || k == v;
                if (!known)
                    r.Error(JsonReader::Member("camera.markers", k),
                            "expected one of the nine viewpoint names");
            }
        }

        d.backdrop = in.PlacedList(root, "backdrop", "");
        const Json eggs = r.RequireArray(root, "eggs", "");
        if (eggs.IsArray() && eggs.Size() != 4)
            r.Error("eggs", "expected 4 egg pictures, Common, Rare, Epic, Spooky");
        // Picture reads its name from a member of an object, so each bare array entry is wrapped
        // in one first. A bad entry still adds a null, which keeps the others at their index.
        for (size_t i = 0; eggs.IsArray() && i < eggs.Size() && i < 4; ++i) {
            Json one = Json::Object();
            one.Set("picture", eggs.At(i));
            d.eggs.push_back(in.Picture(one, "picture", JsonReader::Index("eggs", i)));
        }

        const Json chest = r.RequireObject(root, "chest", "");
        if (chest.IsObject()) {
            d.regularChest = in.Picture(chest, "regular", "chest");
            d.megaChest = in.Picture(chest, "mega", "chest");
            const Json fx = r.RequireObject(chest, "effects", "chest");
            if (fx.IsObject()) {
                d.fullIdleEffect = in.Effect(fx, "fullIdle", true);
                d.fullIdleMegaEffect = in.Effect(fx, "fullIdleMega", true);
                d.megaIdleEffect = in.Effect(fx, "megaIdle", true);
                d.collectEffect = in.Effect(fx, "collect", false);
                d.collectFullEffect = in.Effect(fx, "collectFull", false);
                d.megaCollectFullEffect = in.Effect(fx, "megaCollectFull", false);
            }
        }
        const Json crab = r.RequireObject(root, "crab", "");
        if (crab.IsObject()) {
            d.crab = in.Picture(crab, "picture", "crab");
            d.crabAt = RequireVec2(r, crab, "at", "crab");
            // The size must be above 0 because BuildTank divides the touch area by it.
            d.crabSize = RequirePositive(r, crab, "size", "crab");
            d.crabTouch = RequireVec2(r, crab, "touch", "crab");
        }

        const Json stages = r.RequireArray(root, "stages", "");
        // Bad stages are added as well, so the count below is that of the entries in the file, and
        // an error inside a stage does not also cause one about their number.
        for (size_t i = 0; stages.IsArray() && i < stages.Size(); ++i)
            d.stages.push_back(in.Stage(stages.At(i), JsonReader::Index("stages", i), false));
        if (stages.IsArray() && d.stages.size() < static_cast<size_t>(kMinStages))
            r.Error("stages", "expected at least " + std::to_string(kMinStages) +
                                  " stages, one per tank level");
        const Json skins = r.RequireArray(root, "skins", "");
        for (size_t i = 0; skins.IsArray() && i < skins.Size(); ++i)
            d.skins.push_back(in.Stage(skins.At(i), JsonReader::Index("skins", i), true));
        if (skins.IsArray() && d.skins.size() < static_cast<size_t>(kMinSkins))
            r.Error("skins", "expected at least " + std::to_string(kMinSkins) + " skins");

        const Json packs = r.RequireArray(root, "foodPacks", "");
        for (size_t i = 0; packs.IsArray() && i < packs.Size(); ++i) {
            const std::string at = JsonReader::Index("foodPacks", i);
            const Json p = packs.At(i);
            // An entry that is not an object is skipped, while one with a bad amount or cost is
            // still added. Either way an error is on record and the whole result is dropped.
            if (!r.ExpectObject(p, at)) continue;
            FoodPack f;
            f.amount = r.RequireInt(p, "amount", at);
            f.cost = r.RequireInt(p, "cost", at);
            if (f.amount <= 0)
                r.Error(JsonReader::Member(at, "amount"), "expected a positive amount");
            if (f.cost <= 0) r.Error(JsonReader::Member(at, "cost"), "expected a positive cost");
            d.foodPacks.push_back(f);
        }
        if (packs.IsArray() && d.foodPacks.empty())
            r.Error("foodPacks", "expected at least one pack");

        const Json views = root.Get("screenViews");
        if (!views.IsNull() && r.ExpectObject(views, "screenViews"))
            for (const std::string& panel : views.Keys()) {
                const std::string at = JsonReader::Member("screenViews", panel);
                game::PanelID id{};
                if (!game::PanelManager::ParsePanelID(panel, id)) {
                    r.Error(at, "expected a screen name (a PanelID)");
                    continue;
                }
                const std::string view = r.ExpectString(views.Get(panel), at);
                // The index found is also the CameraPositions value: "EggA" gives 2, which is
                // stored as a number and cast in BuildTank. The -1 stands for no match.
                int found = -1;
                for (size_t i = 0; i < kViewpoints.size(); ++i)
                    if (view == kViewpoints[i]) found = static_cast<int>(i);
                if (found < 0)
                    r.Error(at, "expected one of the nine viewpoint names, got \"" + view + "\"");
                else
                    d.screenViews.emplace_back(id, found);
            }

        // The tank screen reads the upgrade cost at every level, the last one included.
        if (settings.global && settings.global->tankUpgradeCosts.size() < d.stages.size())
            r.Error("stages",
                    "expected no more stages than settings.json's tankUpgradeCosts has entries (" +
                        std::to_string(settings.global->tankUpgradeCosts.size()) + ")");
    }
    // Reading went on past earlier errors, so later ones may merely follow from the first, and
    // that is the one reported.
    if (!r.Ok()) {
        error = r.FirstError();
        return std::nullopt;
    }
    return d;
}

std::optional<TankData> LoadTank(const ArtLibrary& art, const SettingsData& settings,
                                 const WorldData* world, std::string& error) {
    auto text = LoadDesignerText("tank.json", error);
    if (!text) return std::nullopt;
    return ParseTank(*text, art, settings, world, error);
}

} // namespace content

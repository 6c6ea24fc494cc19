/*
 * Turns the text of the screens file into a ScreensData, or into one error line when anything in
 * it is wrong. ParseScreens walks the root in a fixed order, reading looks and strip before the
 * panels that refer to them, and hands nodes, colours and panel ids to a Reader that reports into
 * one shared JsonReader. Reading goes on after most errors with placeholder values, and the result
 * is dropped at the end if any error was reported. Rules about the whole file, such as required
 * panels, roles and popup layouts, are checked once the parts they concern are read, and the
 * buttons' actions last of all.
 */
#include "content/ScreensData.h"

#include "content/TankScreensBuilder.h"

#include <algorithm>
#include <set>

#include "content/DataReaders.h"
#include "content/ScreensBuilder.h"
#include "content/ShopBuilder.h"
#include "game/ads/IAPManager.h"
#include "game/ui/PanelManager.h"

namespace content {

using engine::Json;
using engine::JsonReader;
using game::PanelID;
using game::PopupIDs;

// Searches the list in file order and returns a pointer into it, so the pointer lasts only as long
// as the panels vector is left alone. Null means no entry has the id; data that came out of
// ParseScreens has one for every panel id below kPanelIDCount.
const ScreenPanel* ScreensData::Panel(PanelID id) const {
    for (const ScreenPanel& p : panels)
        if (p.id == id) return &p;
    return nullptr;
}

namespace {

// Which panel a role lives in and whether that panel needs it.
struct RoleRule {
    // The exact text of a node's "role" member; compared whole, with case.
    std::string_view name;
    PanelID panel;
    // When true, ParseScreens refuses a file in which no panel node has this role. When false the
    // role may be left out, but if used it still has to be in its own panel.
    bool required;
};

// The roles that nodes of a panel may take, apart from those IsTankRole accepts. Role checks a
// node against it, ParseScreens looks up the required rows, and ScreenRoles hands out the names in
// this order. A row turned to true makes every existing file without that role fail to load.
constexpr RoleRule kRoles[] = {
    {"menu.fishHolder", PanelID::MainMenu, true},
    {"hud.pause", PanelID::Game, true},
    {"hud.fishIcon", PanelID::Game, true},
    {"hud.fishEaten", PanelID::Game, false},
    {"hud.expBar", PanelID::Game, false},
    {"hud.vignette", PanelID::Game, false},
    {"hud.levelUp", PanelID::Game, false},
    {"hud.levelUpTitle", PanelID::Game, false},
    {"hud.levelUpLevel", PanelID::Game, false},
    {"health.bar", PanelID::Game, true},
    {"health.fill", PanelID::Game, true},
    {"mute.musicOn", PanelID::Settings, true},
    {"mute.musicOff", PanelID::Settings, true},
    {"mute.sfxOn", PanelID::Settings, true},
    {"mute.sfxOff", PanelID::Settings, true},
    {"settings.languageName", PanelID::Settings, false},
    {"eor.fish", PanelID::EOR, true},
    {"eor.tankFish", PanelID::EOR, false},
    {"eor.scoreBanner", PanelID::EOR, true},
    {"eor.score", PanelID::EOR, true},
    {"eor.hiscoreBanner", PanelID::EOR, false},
    {"eor.hiscoreBannerText", PanelID::EOR, false},
    {"eor.hiscore", PanelID::EOR, true},
    {"eor.expText", PanelID::EOR, true},
    {"eor.expSlider", PanelID::EOR, true},
    {"eor.hatchButton", PanelID::EOR, false},
    {"eor.backButton", PanelID::EOR, false},
    {"eor.hatchBadge", PanelID::EOR, false},
    {"eor.tankBadge", PanelID::EOR, false},
    {"nav.arrow", PanelID::MainNav, true},
    {"nav.hatchBadge", PanelID::MainNav, false},
    {"nav.tankBadge", PanelID::MainNav, false},
    {"select.scroll", PanelID::CharacterSelect, false},
    {"select.name", PanelID::CharacterSelect, false},
    {"select.rarity", PanelID::CharacterSelect, false},
    {"select.tick", PanelID::CharacterSelect, false},
    {"select.select", PanelID::CharacterSelect, false},
    {"select.selected", PanelID::CharacterSelect, false},
    {"select.locked", PanelID::CharacterSelect, false},
    {"select.ad", PanelID::CharacterSelect, false},
    {"select.adText", PanelID::CharacterSelect, false},
    {"select.feed", PanelID::CharacterSelect, false},
    {"select.feedAmount", PanelID::CharacterSelect, false},
    {"select.level", PanelID::CharacterSelect, false},
    {"select.max", PanelID::CharacterSelect, false},
    {"select.foodBar", PanelID::CharacterSelect, false},
    {"select.ability0", PanelID::CharacterSelect, false},
    {"select.ability1", PanelID::CharacterSelect, false},
    {"select.ability2", PanelID::CharacterSelect, false},
    {"select.levelUp", PanelID::CharacterSelect, false},
    {"select.levelUpFish", PanelID::CharacterSelect, false},
    {"select.levelUpIcon", PanelID::CharacterSelect, false},
    {"select.levelUpTitle", PanelID::CharacterSelect, false},
    {"egg.bar", PanelID::Egg, false},
    {"egg.barText", PanelID::Egg, false},
    {"egg.claim", PanelID::Egg, false},
    {"egg.progress", PanelID::Egg, false},
    {"egg.info", PanelID::Egg, false},
    {"egg.unlock", PanelID::Egg, false},
    {"hatch.name", PanelID::HatchScreen, false},
    {"hatch.buttonText", PanelID::HatchScreen, false},
    {"hatch.timer", PanelID::HatchScreen, false},
    {"hatch.slider", PanelID::HatchScreen, false},
    {"hatch.watchAd", PanelID::HatchScreen, false},
    {"hatch.hatch", PanelID::HatchScreen, false},
    {"hatch.back", PanelID::HatchScreen, false},
    {"unlock.fish", PanelID::UnlockFish, false},
    {"unlock.name", PanelID::UnlockFish, false},
    {"unlock.label0", PanelID::UnlockFish, false},
    {"unlock.label1", PanelID::UnlockFish, false},
    {"unlock.label2", PanelID::UnlockFish, false},
    {"unlock.label3", PanelID::UnlockFish, false},
    {"unlock.background0", PanelID::UnlockFish, false},
    {"unlock.background1", PanelID::UnlockFish, false},
    {"unlock.background2", PanelID::UnlockFish, false},
    {"unlock.background3", PanelID::UnlockFish, false},
    {"unlock.egg0", PanelID::UnlockFish, false},
    {"unlock.egg1", PanelID::UnlockFish, false},
    {"unlock.egg2", PanelID::UnlockFish, false},
    {"unlock.egg3", PanelID::UnlockFish, false},
    {"shop.egg0", PanelID::Shop, false},
    {"shop.egg1", PanelID::Shop, false},
    {"shop.egg2", PanelID::Shop, false},
};

// Roles inside a popup layout have their own names, without a panel to check, because Reader::Role
// gets no panel there. Every one of them is optional, but several demand a certain kind of node,
// which Role checks.
constexpr std::string_view kPopupRoles[] = {"title",  "message", "confirm",    "confirmText",
                                            "cancel", "image",   "chestCoins", "chestOffer"};

// What follows the colon must be a panel id, as in "Show:Shop". An action that starts with none of
// these counts as a method name.
constexpr std::string_view kPanelActions[] = {"Show:", "Hide:", "Switch:"};

// Takes both arrays and vectors of names. The separator goes in front of a name once there is some
// text, so {"a", "b"} gives "a, b" and an empty list gives "".
std::string Join(auto&& names) {
    std::string out;
    for (std::string_view n : names)
        out += (out.empty() ? "" : ", ") + std::string(n);
    return out;
}

// Holds what the reading steps share. It keeps references to the JsonReader and the art, so both
// must outlive it, and its fields are filled by position in ParseScreens, so their order matters.
// After reporting an error a method returns a stand-by value so that its caller can carry on; such
// values never leave ParseScreens.
struct Reader {
    JsonReader& r;
    const ArtLibrary& art;
    Json palette;
    Json templates;
    // role -> path of the node that has it (whole file, or one popup layout)
    std::map<std::string, std::string> roles;
    // Counts over panels, popups and privacy together. Unlike the roles it is not cleared between
    // popup layouts, since the limit is for the whole file.
    int nodeCount = 0; // nodes read so far, templates unfolded

    // A counting label's number format: short, with few digit places, and no braces (it is
    // set inside "{0:" ... "}").
    void CheckNumberFormat(const std::string& f, const std::string& path) {
        // A format that is too long gets only that error; its digit places and braces are not
        // looked at.
        if (!CheckLength(r, f, path, kMaxFormatLength)) return;
        const auto places =
            std::count_if(f.begin(), f.end(), [](char c) { return c == '0' || c == '#'; });
        // Only '0' and '#' count as places, so "#,##0" has four and its comma is free.
        if (places > kMaxFormatPlaces)
            r.Error(path, "expected a number format with at most " +
                              std::to_string(kMaxFormatPlaces) +
                              " digit places ('0' or '#'), has " + std::to_string(places));
        else if (f.find_first_of("{}") != std::string::npos)
            r.Error(path, "expected a number format without braces");
    }

    // A string that starts with '$' names a palette entry: "$gold" looks up "gold". Anything else
    // is read as a colour on the spot. An unknown name is reported where it is used and gives
    // white.
    engine::Color Color(const Json& v, const std::string& path) {
        if (v.IsString() && !v.AsString().empty() && v.AsString()[0] == '$') {
            const std::string name = v.AsString().substr(1);
            Json c = palette.Get(name);
            if (c.IsNull()) {
                r.Error(path, "expected a colour of the palette, got \"" + v.AsString() + "\"");
                return engine::Color::white;
            }
            // The path changes to the palette entry, so a badly written colour is reported where
            // it stands and not at the node that uses it. The entry goes straight to ReadColor, so
            // a '$' name inside the palette is not looked up again here.
            return ReadColor(r, c, "palette." + name);
        }
        return ReadColor(r, v, path);
    }

    // A missing member arrives as null, which is not a string, so callers may pass the result of
    // Get directly and a required id is reported like a misspelt one. The id returned after an
    // error is just a placeholder.
    PanelID Panel(const Json& v, const std::string& path) {
        PanelID id = PanelID::MainMenu;
        if (!v.IsString() || !game::PanelManager::ParsePanelID(v.AsString(), id)) {
            std::vector<std::string_view> names;
            for (int i = 0; i < game::kPanelIDCount; ++i)
                names.push_back(game::PanelManager::PanelName(static_cast<PanelID>(i)));
            r.Error(path, "expected a panel id (" + Join(names) + ")");
        }
        return id;
    }

    // An absent list means an empty one and is no error. Order and repeats are kept as written,
    // and a bad entry is reported under its own index.
    std::vector<PanelID> Panels(const Json& obj, std::string_view key, const std::string& path) {
        std::vector<PanelID> out;
        Json arr = obj.Get(key);
        if (arr.IsNull()) return out;
        const std::string p = JsonReader::Member(path, key);
        if (!r.ExpectArray(arr, p)) return out;
        for (size_t i = 0; i < arr.Size(); ++i)
            out.push_back(Panel(arr.At(i), JsonReader::Index(p, i)));
        return out;
    }

    // The node with its template applied: the template's members first, the node's own after.
    Json Expand(const Json& node, const std::string& path, int chain = 0) {
        // A value without "use" is handed back as it is, also when it is not an object at all;
        // Node then reports the wrong type.
        if (!node.IsObject() || !node.Has("use")) return node;
        // This limit is also what ends a template that uses itself, directly or through another,
        // which would otherwise recurse without end. With a limit of 2, a node may use A and A may
        // use B, but a "use" in B is an error.
        if (chain >= kMaxTemplateChain) {
            r.Error(JsonReader::Member(path, "use"),
                    "expected templates using at most " + std::to_string(kMaxTemplateChain) +
                        " others in a chain (a template may not use itself)");
            return Json();
        }
        const std::string name = r.RequireString(node, "use", path);
        Json base = templates.Get(name);
        if (!base.IsObject()) {
            r.Error(JsonReader::Member(path, "use"),
                    "expected the name of a template, got \"" + name + "\"");
            // The node is returned unexpanded so that its own members are still read; the error
            // already rules the file out.
            return node;
        }
        // The template is unfolded before it is copied, so the nearest definition wins. If B sets
        // size and color, A uses B and sets color, and the node uses A and sets size, the node
        // ends up with its own size and A's color.
        if (base.Has("use")) base = Expand(base, "templates." + name, chain + 1);
        // The chain limit was hit further down and is already reported; null is passed up to Node.
        if (!base.IsObject()) return Json();
        Json out = Json::Object();
        for (const std::string& k : base.Keys())
            out.Set(k, base.Get(k));
        // Whole members are replaced, not merged: a node with its own "children" loses all of the
        // template's children. "use" is left out because it has been dealt with.
        for (const std::string& k : node.Keys())
            if (k != "use") out.Set(k, node.Get(k));
        return out;
    }

    // A panel operation must name a panel; any other name must be a method that the button
    // reaches, which ScreensBuilder::CheckActions sees once the file is read.
    void Action(const std::string& a, const std::string& path) {
        // Finding the prefix at position 0 means the action starts with it. The rest is wrapped as
        // a Json string so that Panel does the lookup and the error message: "Hide:Shop" checks
        // "Shop", and a bare "Hide:" checks an empty name.
        for (std::string_view prefix : kPanelActions)
            if (a.rfind(prefix, 0) == 0) {
                Panel(Json::String(a.substr(prefix.size())), path);
                return;
            }
    }

    // The default is itself a name in the table, so a node without "align" takes the same route as
    // one that gives it. An unknown name is an error that lists the table.
    engine::TextAlign Align(const Json& obj, const std::string& path) {
        static constexpr std::pair<std::string_view, engine::TextAlign> kAligns[] = {
            {"upperLeft", engine::TextAlign::UpperLeft},
            {"upperCenter", engine::TextAlign::UpperCenter},
            {"upperRight", engine::TextAlign::UpperRight},
            {"middleLeft", engine::TextAlign::MiddleLeft},
            {"middleCenter", engine::TextAlign::MiddleCenter},
            {"middleRight", engine::TextAlign::MiddleRight},
            {"lowerLeft", engine::TextAlign::LowerLeft},
            {"lowerCenter", engine::TextAlign::LowerCenter},
            {"lowerRight", engine::TextAlign::LowerRight}};
        const std::string a = r.OptionalString(obj, "align", path, "middleCenter");
        for (const auto& [name, value] : kAligns)
            if (name == a) return value;
        std::vector<std::string_view> names;
        for (const auto& [name, value] : kAligns)
            names.push_back(name);
        r.Error(JsonReader::Member(path, "align"),
                "expected one of " + Join(names) + ", got \"" + a + "\"");
        return engine::TextAlign::MiddleCenter;
    }

    // Checks a node's role and records where it was used. An empty panel means the node belongs to
    // a popup layout. It looks at the node's text and image, so Node must have read those before
    // the call.
    void Role(ScreenNode& n, const Json& obj, const std::string& path,
              std::optional<PanelID> panel) {
        n.role = r.OptionalString(obj, "role", path, "");
        if (n.role.empty()) return;
        const std::string p = JsonReader::Member(path, "role");
        if (!panel) {
            if (std::find(std::begin(kPopupRoles), std::end(kPopupRoles), n.role) ==
                std::end(kPopupRoles)) {
                r.Error(p, "expected one of " + Join(kPopupRoles) + ", got \"" + n.role + "\"");
                return;
            }
        } else {
            // The three outcomes are kept apart: an unknown name lists the known roles, a known
            // role in the wrong panel names the right one, and a match goes on to the checks
            // below.
            const RoleRule* rule = nullptr;
            for (const RoleRule& rr : kRoles)
                if (rr.name == n.role) rule = &rr;
            // The tank screen's roles (TankScreensBuilder) all live in the tank's panel.
            const RoleRule tankRule{n.role, PanelID::FishTank, false};
            if (!rule && IsTankRole(n.role)) rule = &tankRule;
            if (!rule) {
                std::vector<std::string_view> names;
                for (const RoleRule& rr : kRoles)
                    names.push_back(rr.name);
                r.Error(p, "expected one of " + Join(names) + ", got \"" + n.role + "\"");
                return;
            }
            if (rule->panel != *panel) {
                r.Error(p, "expected \"" + n.role + "\" inside the " +
                               std::string(game::PanelManager::PanelName(rule->panel)) + " panel");
                return;
            }
        }
        if ((n.role == "title" || n.role == "message" || n.role == "confirmText") &&
            (!n.text || !n.text->localised))
            r.Error(p, "expected \"" + n.role + "\" on a node with a \"text\"");
        // The chest's labels are rewritten by the game: plain text, not a phrase.
        if ((n.role == "chestCoins" || n.role == "chestOffer") && (!n.text || n.text->localised))
            r.Error(p, "expected \"" + n.role + "\" on a node with \"digits\"");
        if (n.role == "image" && !n.image)
            r.Error(p, "expected \"image\" on a node with a \"sprite\"");
        // emplace leaves an existing entry untouched, so on a repeat the stored path is still that
        // of the first node and the message can point to it.
        auto [it, added] = roles.emplace(n.role, path);
        if (!added)
            r.Error(p, "expected \"" + n.role + "\" only once, it is also at " + it->second);
    }

    // Reads one node and, through itself, everything below it. The panel is passed down unchanged
    // so that roles at any depth are checked against the same one. The order matters in places:
    // the template is applied first, text and image come before the role, and the children come
    // before the slider's check.
    ScreenNode Node(const Json& raw, const std::string& path, std::optional<PanelID> panel,
                    int depth = 1) {
        ScreenNode n;
        n.path = path;
        // Templates may hold children that use templates: bound the tree they unfold into.
        if (depth > kMaxNodeDepth || ++nodeCount > kMaxNodes) {
            // Every further node read past the limit comes here too, so the limit is reported only
            // when nothing else has been. Returning without reading the children is what stops the
            // unfolding.
            if (r.Ok())
                r.Error(path, depth > kMaxNodeDepth
                                  ? "expected nodes nested at most " +
                                        std::to_string(kMaxNodeDepth) + " deep"
                                  : "expected at most " + std::to_string(kMaxNodes) +
                                        " nodes in the file, templates unfolded");
            return n;
        }
        Json obj = Expand(raw, path);
        if (!r.ExpectObject(obj, path)) return n;
        n.name = r.RequireString(obj, "name", path);
        if (obj.Has("anchors")) {
            Json a = obj.Get("anchors");
            const std::string p = JsonReader::Member(path, "anchors");
            // A list of another length leaves the anchors at their defaults.
            if (!a.IsArray() || a.Size() != 4) {
                r.Error(p, "expected [minX, minY, maxX, maxY]");
            } else {
                float v[4];
                for (size_t i = 0; i < 4; ++i)
                    v[i] = r.ExpectFloat(a.At(i), JsonReader::Index(p, i));
                // The four numbers split into two corners: [0, 0, 1, 0.5] gives the minimum (0, 0)
                // and the maximum (1, 0.5).
                n.anchorMin = {v[0], v[1]};
                n.anchorMax = {v[2], v[3]};
                if (v[2] < v[0] || v[3] < v[1])
                    r.Error(p, "expected each maximum at or above its minimum");
            }
        }
        n.pivot = OptionalVec2(r, obj, "pivot", path, n.pivot);
        n.pos = OptionalVec2(r, obj, "pos", path, n.pos);
        // Stretched nodes default to the parent's full size.
        const bool stretched = n.anchorMin.x != n.anchorMax.x || n.anchorMin.y != n.anchorMax.y;
        // One stretched axis is enough to change the default for both. With anchors [0, 1, 1, 1]
        // only x is stretched, yet the default size is (0, 0), so such a node has to give a "size"
        // to get any height.
        n.size = OptionalVec2(r, obj, "size", path, stretched ? engine::Vec2{0, 0} : n.size);
        n.active = r.OptionalBool(obj, "active", path, true);

        const std::string sprite = r.OptionalString(obj, "sprite", path, "");
        if (!sprite.empty()) {
            n.sprite = art.Sprite(sprite);
            // Set even if the sprite is unknown, so a node with role "image" does not get a second
            // error. A colour or a fill below also makes the node an image, without any sprite.
            n.image = true;
            if (!n.sprite)
                r.Error(JsonReader::Member(path, "sprite"),
                        "expected the name of a sprite in art.json, got \"" + sprite + "\"");
        }
        if (obj.Has("color")) {
            n.color = Color(obj.Get("color"), JsonReader::Member(path, "color"));
            n.image = true;
        }
        // Read only if present, so a node that leaves it out keeps the default of ScreenNode.
        if (obj.Has("raycast")) n.raycast = r.RequireBool(obj, "raycast", path);
        if (obj.Has("fill")) {
            n.fill = r.RequireFloat(obj, "fill", path);
            if (*n.fill < 0 || *n.fill > 1)
                r.Error(JsonReader::Member(path, "fill"), "expected a number from 0 to 1");
            n.image = true;
        }
        n.preserveAspect = r.OptionalBool(obj, "preserveAspect", path, false);

        const bool hasText = obj.Has("text"), hasDigits = obj.Has("digits"),
                   hasCurrency = obj.Has("currency");
        // The three flags add up as 0 or 1 each, so two or more give an error.
        if (hasText + hasDigits + hasCurrency > 1)
            r.Error(path, "expected only one of \"text\", \"digits\" and \"currency\"");
        if (hasText || hasDigits || hasCurrency) {
            // A currency label gets a text as well, for its size, colour and alignment, though no
            // phrase or digits are read for it.
            ScreenText t;
            if (hasText) {
                t.key = r.RequireString(obj, "text", path);
                CheckLength(r, t.key, JsonReader::Member(path, "text"), kMaxTextLength);
                t.localised = true;
                if (t.key.empty())
                    r.Error(JsonReader::Member(path, "text"), "expected an English phrase");
            } else if (hasDigits) {
                t.digits = r.RequireString(obj, "digits", path);
                CheckLength(r, t.digits, JsonReader::Member(path, "digits"), kMaxTextLength);
            }
            t.fontSize =
                OptionalCount(r, obj, "fontSize", path, t.fontSize, 1, kMaxFontSize, "a size");
            if (obj.Has("textColor"))
                t.color = Color(obj.Get("textColor"), JsonReader::Member(path, "textColor"));
            t.align = Align(obj, path);
            t.bold = r.OptionalBool(obj, "bold", path, false);
            n.text = t;
        }
        if (hasCurrency) {
            const std::string c = r.RequireString(obj, "currency", path);
            // "Invalid" may be a name the enum knows, so it is refused separately from names that
            // do not parse. After either error the currency is cleared.
            n.currency = game::Inventory::ParseEnum<game::Inventory::CurrencyTypes>(c);
            if (!n.currency || *n.currency == game::Inventory::CurrencyTypes::Invalid) {
                r.Error(JsonReader::Member(path, "currency"),
                        "expected a currency name, got \"" + c + "\"");
                n.currency.reset();
            }
            n.format = r.OptionalString(obj, "format", path, n.format);
            // Checked even when the file gives no format, so the default in ScreenNode must keep
            // to the same limits.
            CheckNumberFormat(n.format, JsonReader::Member(path, "format"));
        }

        n.product = r.OptionalString(obj, "product", path, "");
        // Left out and empty mean the same here: the node sells nothing and the name is not
        // checked.
        if (!n.product.empty() && !game::IAPManager::IsProductIdentifier(n.product))
            r.Error(JsonReader::Member(path, "product"),
                    "expected a product identifier of the shop, got \"" + n.product + "\"");
        n.offer = r.OptionalString(obj, "offer", path, "");
        if (!n.offer.empty() && n.offer != kStarterPackageOffer)
            r.Error(JsonReader::Member(path, "offer"), "expected \"" +
                                                           std::string(kStarterPackageOffer) +
                                                           "\", got \"" + n.offer + "\"");

        if (obj.Has("click")) {
            // A single string and a list both end up in clicks, in file order. clicks and
            // clickPaths must grow together, because entry i of one is the place in the file of
            // entry i of the other. An empty list is an error, not a button without actions.
            Json c = obj.Get("click");
            const std::string p = JsonReader::Member(path, "click");
            if (c.IsString()) {
                n.clicks.push_back(c.AsString());
                n.clickPaths.push_back(p);
                Action(n.clicks.back(), p);
            } else if (c.IsArray() && c.Size() > 0) {
                for (size_t i = 0; i < c.Size(); ++i) {
                    n.clicks.push_back(r.ExpectString(c.At(i), JsonReader::Index(p, i)));
                    n.clickPaths.push_back(JsonReader::Index(p, i));
                    Action(n.clicks.back(), JsonReader::Index(p, i));
                }
            } else {
                r.Error(p, "expected an action or a list of actions");
            }
        }
        if (obj.Has("nav")) n.nav = Panel(obj.Get("nav"), JsonReader::Member(path, "nav"));
        n.sliderFill = r.OptionalString(obj, "slider", path, "");
        // Called before the children are read, so when a parent and its child have the same role,
        // the child is the one reported as the repeat.
        Role(n, obj, path, panel);

        Json kids = obj.Get("children");
        if (!kids.IsNull()) {
            const std::string p = JsonReader::Member(path, "children");
            if (r.ExpectArray(kids, p))
                for (size_t i = 0; i < kids.Size(); ++i)
                    n.children.push_back(
                        Node(kids.At(i), JsonReader::Index(p, i), panel, depth + 1));
        }
        if (!n.sliderFill.empty()) {
            // A std::function, as the lambda has to call itself. It searches all levels below the
            // node but not the node itself, so a slider cannot name itself as its fill. This can
            // only run once the children are in place.
            std::function<bool(const ScreenNode&)> has = [&](const ScreenNode& x) {
                for (const ScreenNode& c : x.children)
                    if (c.name == n.sliderFill || has(c)) return true;
                return false;
            };
            if (!has(n))
                r.Error(JsonReader::Member(path, "slider"),
                        "expected the name of a node inside this one, got \"" + n.sliderFill +
                            "\"");
        }
        return n;
    }

    // Reads the top level of a panel, a popup layout or the privacy part. The "nodes" array has to
    // be there, and these nodes start at depth 1.
    std::vector<ScreenNode> Nodes(const Json& obj, const std::string& path,
                                  std::optional<PanelID> panel) {
        std::vector<ScreenNode> out;
        Json arr = r.RequireArray(obj, "nodes", path);
        const std::string p = JsonReader::Member(path, "nodes");
        for (size_t i = 0; i < arr.Size(); ++i)
            out.push_back(Node(arr.At(i), JsonReader::Index(p, i), panel));
        return out;
    }

    // Members left out keep the defaults of Style. Both durations must be above zero, also when
    // they come from those defaults; scale and slide may be any number.
    game::PanelTransitions::Style Look(const Json& obj, const std::string& path) {
        game::PanelTransitions::Style s;
        if (!r.ExpectObject(obj, path)) return s;
        s.onDuration = r.OptionalFloat(obj, "on", path, s.onDuration);
        s.offDuration = r.OptionalFloat(obj, "off", path, s.offDuration);
        s.hiddenScale = r.OptionalFloat(obj, "scale", path, s.hiddenScale);
        s.hiddenSlideY = r.OptionalFloat(obj, "slide", path, s.hiddenSlideY);
        if (s.onDuration <= 0)
            r.Error(JsonReader::Member(path, "on"), "expected a positive number of seconds");
        if (s.offDuration <= 0)
            r.Error(JsonReader::Member(path, "off"), "expected a positive number of seconds");
        return s;
    }
};

// Used in both directions, name to id and id to name. ParseScreens demands a layout for each id
// from 0 to CrossPromo, so an id in that range without a row here could never be given in the
// file, and its error would show "?" for a name.
constexpr std::pair<std::string_view, PopupIDs> kPopupIds[] = {
    {"Default", PopupIDs::Default},
    {"LargeMessage", PopupIDs::LargeMessage},
    {"LargeMessageWithImage", PopupIDs::LargeMessageWithImage},
    {"SmallMessage", PopupIDs::SmallMessage},
    {"SmallMessageWithImage", PopupIDs::SmallMessageWithImage},
    {"SingleOption", PopupIDs::SingleOption},
    {"RateUsEnjoy", PopupIDs::RateUsEnjoy},
    {"RateUsPrompt", PopupIDs::RateUsPrompt},
    {"DoubleChestCoins", PopupIDs::DoubleChestCoins},
    {"FirstPurchasePackage", PopupIDs::FirstPurchasePackage},
    {"WaitingIcon", PopupIDs::WaitingIcon},
    {"FTUE", PopupIDs::FTUE},
    {"AdCrab", PopupIDs::AdCrab},
    {"SpookyUpdate1", PopupIDs::SpookyUpdate1},
    {"SpookyUpdate2", PopupIDs::SpookyUpdate2},
    {"CrossPromo", PopupIDs::CrossPromo},
};

std::string_view PopupName(PopupIDs id) {
    for (const auto& [n, v] : kPopupIds)
        if (v == id) return n;
    return "?";
}

// An unknown name is reported with the whole list of layouts, and None comes back as the
// placeholder.
PopupIDs ReadPopupId(JsonReader& r, const Json& obj, const std::string& path) {
    const std::string name = r.RequireString(obj, "id", path);
    if (const std::optional<PopupIDs> id = PopupIdNamed(name)) return *id;
    std::vector<std::string_view> names;
    for (const auto& [n, id] : kPopupIds)
        names.push_back(n);
    r.Error(JsonReader::Member(path, "id"),
            "expected a popup layout (" + Join(names) + "), got \"" + name + "\"");
    return PopupIDs::None;
}

} // namespace

// Built once, on the first call, and then shared by reference. The views point to string literals,
// so they stay valid for the whole run. The tank's roles are not in the list, as IsTankRole
// decides about those.
const std::vector<std::string_view>& ScreenRoles() {
    static const std::vector<std::string_view> roles = [] {
        std::vector<std::string_view> v;
        for (const RoleRule& r : kRoles)
            v.push_back(r.name);
        return v;
    }();
    return roles;
}

std::optional<PopupIDs> PopupIdNamed(std::string_view name) {
    for (const auto& [n, id] : kPopupIds)
        if (n == name) return id;
    return std::nullopt;
}

const std::vector<std::string_view>& PopupRoles() {
    static const std::vector<std::string_view> roles(std::begin(kPopupRoles),
                                                     std::end(kPopupRoles));
    return roles;
}

// Gives either complete data or nothing; `error` is written only on failure, and of several errors
// the first is the one returned.
std::optional<ScreensData> ParseScreens(std::string_view text, const ArtLibrary& art,
                                        std::string& error, const std::string& fileName) {
    JsonReader r(fileName);
    Json root = ParseDesignerJson(r, text);
    ScreensData d;
    if (r.Ok() && r.ExpectObject(root, "")) {
        // The braces fill the fields in the order they are declared, with the roles empty. Palette
        // and templates may be null, because the file can do without them; the two checks below
        // apply only if they are present.
        Reader rd{r, art, root.Get("palette"), root.Get("templates"), {}};
        if (!rd.palette.IsNull()) r.ExpectObject(rd.palette, "palette");
        if (!rd.templates.IsNull()) r.ExpectObject(rd.templates, "templates");

        // Read before the panels, since each panel's "look" is checked against these names.
        Json looks = r.RequireObject(root, "looks", "");
        for (const std::string& name : looks.Keys())
            d.looks[name] = rd.Look(looks.Get(name), "looks." + name);

        d.initialPanels = rd.Panels(root, "initialPanels", "");
        if (root.Has("fallbackPanel"))
            d.fallbackPanel = rd.Panel(root.Get("fallbackPanel"), "fallbackPanel");

        Json strip = r.RequireObject(root, "strip", "");
        // If the object is missing, RequireObject has reported it, and reading on would only add
        // errors about its members.
        if (strip.IsObject()) {
            d.strip = rd.Panels(strip, "panels", "strip");
            if (d.strip.empty()) r.Error("strip.panels", "expected at least one panel");
            // A strip without "start" passes null to Panel and is reported there, so the start is
            // required although nothing here asks for it by name.
            d.stripStart = rd.Panel(strip.Get("start"), "strip.start");
            if (std::find(d.strip.begin(), d.strip.end(), d.stripStart) == d.strip.end())
                r.Error("strip.start", "expected one of the strip's panels");
            d.scrollSpeed = r.OptionalFloat(strip, "scrollSpeed", "strip", d.scrollSpeed);
        }

        Json tuning = root.Get("tuning");
        // The whole block may be left out, and so may each member; whatever is missing keeps the
        // value ScreensData starts with.
        if (!tuning.IsNull() && r.ExpectObject(tuning, "tuning")) {
            d.tuning.healthMinScale =
                r.OptionalFloat(tuning, "healthMinScale", "tuning", d.tuning.healthMinScale);
            d.tuning.healthMaxScale =
                r.OptionalFloat(tuning, "healthMaxScale", "tuning", d.tuning.healthMaxScale);
            d.tuning.scoreTickSeconds =
                r.OptionalFloat(tuning, "scoreTickSeconds", "tuning", d.tuning.scoreTickSeconds);
            d.tuning.countUpSeconds =
                r.OptionalFloat(tuning, "countUpSeconds", "tuning", d.tuning.countUpSeconds);
        }

        Json fonts = r.RequireObject(root, "fonts", "");
        d.fonts.regular = r.RequireString(fonts, "regular", "fonts");
        d.fonts.extra = r.RequireString(fonts, "extra", "fonts");
        d.fonts.thai = r.RequireString(fonts, "thai", "fonts");
        d.labelInset = RequireVec2(r, root, "labelInset", "");

        Json panels = r.RequireArray(root, "panels", "");
        // Panel id to its place in the file. It serves three checks: ids used twice, ids never
        // used, and where to report a required role that is missing.
        std::map<PanelID, std::string> seen;
        for (size_t i = 0; i < panels.Size(); ++i) {
            const std::string p = JsonReader::Index("panels", i);
            Json pj = panels.At(i);
            if (!r.ExpectObject(pj, p)) continue;
            ScreenPanel sp;
            sp.path = p;
            sp.id = rd.Panel(pj.Get("id"), JsonReader::Member(p, "id"));
            auto [it, added] = seen.emplace(sp.id, p);
            if (!added)
                r.Error(JsonReader::Member(p, "id"),
                        "expected \"" + std::string(game::PanelManager::PanelName(sp.id)) +
                            "\" only once, it is also at " + it->second);
            sp.look = r.RequireString(pj, "look", p);
            if (!sp.look.empty() && !d.looks.count(sp.look))
                r.Error(JsonReader::Member(p, "look"),
                        "expected the name of a look, got \"" + sp.look + "\"");
            // Worked out from the strip's list and not read from the panel, so the two cannot
            // disagree. The strip therefore has to be read before the panels.
            sp.inStrip = std::find(d.strip.begin(), d.strip.end(), sp.id) != d.strip.end();
            sp.history = r.OptionalBool(pj, "history", p, true);
            sp.awakeOnStartup = r.OptionalBool(pj, "awakeOnStartup", p, false);
            sp.show = rd.Panels(pj, "show", p);
            sp.hide = rd.Panels(pj, "hide", p);
            sp.hideWith = rd.Panels(pj, "hideWith", p);
            // The panel's id goes along so that roles are checked against it; it must be read
            // before the nodes.
            sp.nodes = rd.Nodes(pj, p, sp.id);
            d.panels.push_back(std::move(sp));
        }
        // Skipped after any earlier error: a misspelt id would also show up as a missing panel,
        // and a node that failed to read as a missing role.
        if (r.Ok()) {
            for (int i = 0; i < game::kPanelIDCount; ++i)
                if (!seen.count(static_cast<PanelID>(i)))
                    r.Error("panels", "expected a panel with the id \"" +
                                          std::string(game::PanelManager::PanelName(
                                              static_cast<PanelID>(i))) +
                                          "\"");
            // Roles are looked up over all panels at once, which is enough because Role lets each
            // one appear only in its own panel. Without "hud.pause", for example, the error is
            // placed at the Game panel, whose path comes from `seen`. This must run before the
            // popups clear the roles.
            for (const RoleRule& rule : kRoles)
                if (rule.required && !rd.roles.count(std::string(rule.name)))
                    r.Error(seen[rule.panel],
                            "expected a node with the role \"" + std::string(rule.name) + "\"");
        }

        Json popups = r.RequireArray(root, "popups", "");
        std::set<PopupIDs> layouts;
        for (size_t i = 0; i < popups.Size(); ++i) {
            const std::string p = JsonReader::Index("popups", i);
            Json pj = popups.At(i);
            if (!r.ExpectObject(pj, p)) continue;
            ScreenPopup sp;
            sp.id = ReadPopupId(r, pj, p);
            layouts.insert(sp.id);
            sp.imageName = r.OptionalString(pj, "imageName", p, "");
            rd.roles.clear(); // a layout's roles are its own
            // No panel is passed, which makes Role use the popup names. Two layouts may both have
            // a "title", since the roles were cleared just before.
            sp.nodes = rd.Nodes(pj, p, std::nullopt);
            d.popups.push_back(std::move(sp));
        }
        // Runs through the enum by number, so it relies on the ids running from 0 without gaps up
        // to CrossPromo. An id added after CrossPromo would not be demanded until this bound is
        // moved.
        if (r.Ok())
            for (int i = 0; i <= static_cast<int>(PopupIDs::CrossPromo); ++i)
                if (!layouts.count(static_cast<PopupIDs>(i)))
                    r.Error("popups", "expected a layout for \"" +
                                          std::string(PopupName(static_cast<PopupIDs>(i))) + "\"");

        Json intro = root.Get("intro");
        // The intro may be missing as a whole, but once it is there it must give "seconds" and
        // "fishDepth"; only "flash" may be left out.
        if (!intro.IsNull() && r.ExpectObject(intro, "intro")) {
            d.intro.seconds = r.RequireFloat(intro, "seconds", "intro", d.intro.seconds);
            if (d.intro.seconds <= 0)
                r.Error("intro.seconds", "expected a positive number of seconds");
            d.intro.flash = r.OptionalString(intro, "flash", "intro", "");
            d.intro.fishDepth = r.RequireFloat(intro, "fishDepth", "intro", d.intro.fishDepth);
        }
        Json privacy = r.RequireObject(root, "privacy", "");
        // These nodes are read as part of the Popups panel. No role in kRoles belongs to that
        // panel and the tank's roles belong to FishTank, so any role given here is an error.
        if (privacy.IsObject()) d.privacy = rd.Nodes(privacy, "privacy", PanelID::Popups);
    }
    if (!r.Ok()) {
        error = r.FirstError();
        return std::nullopt;
    }
    // Left to the end because it needs the finished tree: whether a method name reaches something
    // depends on the button and on what is above it. It writes `error` itself.
    if (!ScreensBuilder::CheckActions(d, error, fileName)) return std::nullopt;
    return d;
}

// Both steps can fail, reading the text and parsing it, and each leaves its own message in
// `error`; the caller only has to test the result.
std::optional<ScreensData> LoadScreens(const ArtLibrary& art, std::string& error) {
    auto text = LoadDesignerText("screens.json", error);
    if (!text) return std::nullopt;
    return ParseScreens(*text, art, error);
}

} // namespace content

#pragma once
// The screens file assets/screens.json: every panel of the interface, the strip of main
// screens, the popup window's layouts and the privacy panel, as trees of nodes.
//
// Shape (members marked ? are optional):
// {
//   "palette": {name: colour},           colours used as "$name" wherever a colour goes
//   "templates": {name: node},           a node {"use": name, ...} starts from a template and
//                                        its own members replace the template's
//   "looks": {name: {"on"?: s, "off"?: s, "scale"?: f, "slide"?: units}},  transitions
//   "initialPanels": [PanelID...], "fallbackPanel": PanelID,
//   "strip": {"panels": [PanelID...], "start": PanelID, "scrollSpeed"?: f},
//   "tuning": {"healthMinScale", "healthMaxScale", "scoreTickSeconds", "countUpSeconds"},
//   "fonts": {"regular": family, "extra": family (bold, and the scripts the regular one
//             lacks), "thai": family},
//   "labelInset": [w, h] (how much smaller than its image a button's words are, canvas units),
//   "panels": [{"id": PanelID, "look": name, "history"?: bool, "awakeOnStartup"?: bool,
//               "show"?: [PanelID], "hide"?: [PanelID], "hideWith"?: [PanelID],
//               "nodes": [node...]}],
//   "popups": [{"id": PopupIDs name, "imageName"?: text, "nodes": [node...]}],
//   "privacy": {"nodes": [node...]},
//   "intro"?: {"seconds": s, "flash"?: name,   the pause before a round from the menu,
//              "fishDepth": z}                 with the white flash it opens with and the
//                                              selected character shown z in front of the
//                                              camera
// }
// A node places one object inside its parent (canvas units, 1080 x 1920 portrait):
//   {"name": text, "anchors"?: [minX, minY, maxX, maxY] (fractions; default the centre),
//    "pivot"?: [x, y], "pos"?: [x, y], "size"?: [w, h], "active"?: bool,
//    "sprite"?: art.json sprite, "color"?: colour, "raycast"?: bool, "fill"?: 0..1 (a bar
//    filled from the left), "preserveAspect"?: bool,
//    "text"?: English key (shown translated), "digits"?: text (numbers set by the game), each
//    at most 256 bytes, "fontSize"?: 1..512, "textColor"?: colour,
//    "align"?: "upperLeft".."lowerRight", "bold"?: bool,
//    "currency"?: currency name with "format"?: number format (a counting label: at most 32
//    bytes, at most 16 digit places '0' or '#', no braces),
//    "click"?: action or [actions], "nav"?: PanelID (a navigation-bar button),
//    "slider"?: name of the descendant that is its fill, "role"?: role name,
//    "product"?: a shop product identifier, "offer"?: "starterPackage" (see ShopBuilder.h),
//    "children"?: [node...]}
// Nodes nest at most 16 deep and a file holds at most 4096 of them, templates unfolded; a
// template chain ("use" of a template that uses another) is at most 8 long. Every file also
// keeps the bounds of DataReaders.h (4 MiB, nesting 64 deep, 4096 entries in any one array or
// object); a value past a bound refuses the file, naming the place.
// An action is a method of a screen above the button ("StartGame", "Resume", ...) or one of
// "Show:<PanelID>", "Hide:<PanelID>", "Switch:<PanelID>" (from this button's panel) and
// "Back". A method must be one that a component on the button or above it handles (the
// panel's screen, the panel, the strip, the panel manager, the screens' root): the file is
// refused otherwise, naming the action and its panel. Roles hand objects to the screens'
// components ("hud.pause", "eor.score", ...); in a popup layout the roles are "title",
// "message", "confirm", "confirmText", "cancel", "image", and in the chest's collect popup
// "chestCoins" (the coins it pays, "x" + amount) and "chestOffer" (what the video would pay),
// both on nodes with "digits".
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/ArtData.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/DrawList.h"
#include "game/economy/Inventory.h"
#include "game/ui/PanelID.h"
#include "game/ui/PanelTransitions.h"
#include "game/ui/PopupMessageBase.h"

namespace content {

inline constexpr int kMaxNodeDepth = 16;
inline constexpr int kMaxNodes = 4096;
inline constexpr int kMaxTemplateChain = 8;
inline constexpr size_t kMaxFormatLength = 32;
inline constexpr long kMaxFormatPlaces = 16;
inline constexpr size_t kMaxTextLength = 256;

struct ScreenText {
    std::string key;        // English key, translated on show
    std::string digits;     // or a plain number the game rewrites
    bool localised = false; // key is set
    int fontSize = 48;
    engine::Color color = engine::Color::white;
    engine::TextAlign align = engine::TextAlign::MiddleCenter;
    bool bold = false;
};

struct ScreenNode {
    std::string name;
    std::string path; // place in the file, for messages
    engine::Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
    engine::Vec2 pivot{0.5f, 0.5f};
    engine::Vec2 pos{0, 0};
    engine::Vec2 size{100, 100};
    bool active = true;

    SpritePtr sprite; // an image when set (or when `color` is given)
    bool image = false;
    engine::Color color = engine::Color::white;
    std::optional<bool> raycast; // default: only buttons catch touches
    std::optional<float> fill;
    bool preserveAspect = false;

    std::optional<ScreenText> text;
    std::optional<game::Inventory::CurrencyTypes> currency;
    std::string format = "0";

    std::vector<std::string> clicks;
    std::vector<std::string> clickPaths; // the place of each action in the file
    std::optional<game::PanelID> nav;
    std::string sliderFill;
    std::string role;
    std::string product; // a shop button buying this product with a video
    std::string offer;   // a shop offer button ("starterPackage")
    std::vector<ScreenNode> children;
};

struct ScreenPanel {
    game::PanelID id = game::PanelID::MainMenu;
    std::string path;
    std::string look;
    bool inStrip = false;
    bool history = true;
    bool awakeOnStartup = false;
    std::vector<game::PanelID> show, hide, hideWith;
    std::vector<ScreenNode> nodes;
};

struct ScreenPopup {
    game::PopupIDs id = game::PopupIDs::Default;
    std::string imageName;
    std::vector<ScreenNode> nodes;
};

struct ScreensTuning {
    float healthMinScale = 1;
    float healthMaxScale = 1.15f;
    float scoreTickSeconds = 0.01f;
    float countUpSeconds = 0.5f;
};

struct ScreensIntro {
    float seconds = 1.2f;
    std::string flash;
    float fishDepth = 10;
};

struct ScreensFonts {
    std::string regular, extra, thai;
};

struct ScreensData {
    std::map<std::string, game::PanelTransitions::Style, std::less<>> looks;
    std::vector<game::PanelID> initialPanels;
    game::PanelID fallbackPanel = game::PanelID::MainMenu;
    std::vector<game::PanelID> strip;
    game::PanelID stripStart = game::PanelID::MainMenu;
    float scrollSpeed = 10;
    ScreensTuning tuning;
    std::vector<ScreenPanel> panels; // file order = drawing order
    std::vector<ScreenPopup> popups;
    std::vector<ScreenNode> privacy;
    ScreensIntro intro;
    ScreensFonts fonts;
    engine::Vec2 labelInset{-24, -8};

    const ScreenPanel* Panel(game::PanelID id) const;
};

// The roles the screens' components take.
const std::vector<std::string_view>& ScreenRoles();
const std::vector<std::string_view>& PopupRoles();
// The popup layout of a name as the screens and tutorial files write it ("SingleOption");
// nothing for a name that is no layout.
std::optional<game::PopupIDs> PopupIdNamed(std::string_view name);

// Also checks every button's actions (ScreensBuilder::CheckActions).
std::optional<ScreensData> ParseScreens(std::string_view text, const ArtLibrary& art,
                                        std::string& error,
                                        const std::string& fileName = "screens.json");
std::optional<ScreensData> LoadScreens(const ArtLibrary& art, std::string& error);

} // namespace content

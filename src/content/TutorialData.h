#pragma once
// The first-time tutorial's designer data, assets/tutorial.json: its screens in order (chapters
// are runs of them), the controls its screens point at, and the look of its overlays.
//
// Shape (members marked ? are optional):
// {
//   "look": {"dim": colour (around the highlighted control), "frame": colour, "arrow": colour,
//            "card": colour, "text": colour, "fontSize": n, "arrowSize": canvas units,
//            "arrowUnit": canvas units of one arrow-distance unit, "guardSeconds": s},
//   "targets": {FTUEButtons name: "Panel/Node/Node..."}   the control, by the PanelID of its
//              panel in screens.json and node names down from the panel
//   "screens": [{"key": text (unique; the screen's stored key),
//                "chapter"?: "AutomaticallyPlay" | "Standalone" | "None"  (starts a chapter),
//                "chapterEnd"?: bool, "last"?: bool (completes the whole tutorial),
//                "next"?: key, "autoProgress"?: seconds > 0,
//                "target"?: FTUEButtons name (one of "targets"), "arrow"?: ArrowTypes name,
//                "arrowOffset"?: units, "completeOnTap"?: bool (default true),
//                "skipWhenUnusable"?: bool, "skipAll"?: bool (a skip-all button),
//                "keepOnReplay"?: bool (stays shown when its chapter is replayed: its showing
//                                       paid a reward),
//                "message": English key, "messageAt"?: "top" | "middle" | "bottom",
//                "popup"?: {"id": PopupIDs name, "title"?: key, "message": key},
//                "onEnable"?: [action], "onConfirm"?: [action], "delayedEnableCall"?: bool,
//                "showOnPanel"?: PanelID (shown, if due, when that panel comes in)}]
// }
// Actions: "Complete", "SkipAll", "StartGame", "TransitionToHatchScreen", "MainNavOn",
// "MainNavOff", "Show:<key>" (a screen, if due), "Hide:<PanelID>" (a panel in the way). Chapters:
// every "chapter" screen opens one and the next "chapterEnd" screen closes it; screens between
// chapters belong to none. Exactly one screen is "last". The six keys the game asks for by name
// must be there.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "content/ScreensData.h"
#include "engine/math/Color.h"
#include "game/tutorial/FTUETypes.h"
#include "game/ui/PanelID.h"
#include "game/ui/PopupMessageBase.h"

namespace content {

struct TutorialScreenDesc {
    std::string key;
    bool chapterStart = false;
    game::BookmarkTriggerType trigger = game::BookmarkTriggerType::None;
    bool chapterEnd = false;
    bool last = false;
    std::string next;
    float autoProgress = 0; // 0: none
    game::FTUEButtons target = game::FTUEButtons::None;
    game::ArrowTypes arrow = game::ArrowTypes::None;
    float arrowOffset = 1;
    bool completeOnTap = true;
    bool skipWhenUnusable = false;
    bool skipAll = false;
    bool keepOnReplay = false;
    std::string message;
    std::string messageAt = "top";
    game::PopupIDs popup = game::PopupIDs::None;
    std::string popupTitle, popupMessage;
    std::vector<std::string> onEnable, onConfirm;
    bool delayedEnableCall = true;
    std::optional<game::PanelID> showOnPanel;
};

struct TutorialTarget {
    game::FTUEButtons button = game::FTUEButtons::None;
    game::PanelID panel = game::PanelID::MainMenu;
    std::vector<std::string> nodes; // names from the panel down
};

struct TutorialLook {
    engine::Color dim{0, 0, 0, 0.5f};
    engine::Color frame{1, 0.85f, 0.2f, 1};
    engine::Color arrow{1, 0.85f, 0.2f, 1};
    engine::Color card{0.05f, 0.15f, 0.3f, 0.92f};
    engine::Color text = engine::Color::white;
    int fontSize = 54;
    float arrowSize = 150;
    float arrowUnit = 100;
    float guardSeconds = 0.4f;
};

struct TutorialData {
    TutorialLook look;
    std::vector<TutorialTarget> targets;
    std::vector<TutorialScreenDesc> screens;

    // Every English key the tutorial shows (messages, titles, the skip button).
    std::vector<std::string> Phrases() const;
};

inline constexpr const char* kTutorialFile = "tutorial.json";
inline constexpr const char* kSkipAllText = "Skip tutorial";

// Checks the targets against the screens file's panels and nodes. Nothing, with a one-line
// `error` naming the file, the place and the expectation, on bad data.
std::optional<TutorialData> ParseTutorial(std::string_view text, const ScreensData& screens,
                                          std::string& error,
                                          const std::string& fileName = kTutorialFile);
std::optional<TutorialData> LoadTutorial(const ScreensData& screens, std::string& error);

} // namespace content

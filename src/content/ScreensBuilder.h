#pragma once
// Builds the interface of the scene from the screens file: a canvas of its own (drawn over the
// round's stick) holding the translation manager, the panel manager with every panel, the
// strip of main screens with its scroller, the navigation bar, the popup window with its
// layouts and the privacy panel on top. Buttons call the screens' components by name.
#include <string>
#include <string_view>

#include "content/ArtData.h"
#include "content/CharacterData.h"
#include "content/ScreensData.h"

namespace engine {
class Button;
class GameObject;
class Scene;
} // namespace engine

namespace content {

struct TankData;

class ScreensBuilder {
public:
    // Sorting order of the screens' canvas: above the canvas of the round's stick.
    static constexpr int kSortingOrder = 10;

    // Builds the screens inside the current load of `scene`; returns the canvas object.
    // `characters` sets up the character and egg screens, `tank` the tank screen and its
    // fish-food packs (none without them).
    static engine::GameObject* Build(engine::Scene& scene, const ScreensData& data,
                                     const ArtLibrary& art,
                                     const CharacterScreensData* characters = nullptr,
                                     const TankData* tank = nullptr);

    // Every action a button of `data` names must reach something that runs it: a panel
    // operation, or a method of a component the builder puts on the button or above it.
    // False, with a one-line `error` naming the file, the place, the panel and the action,
    // when one would do nothing.
    static bool CheckActions(const ScreensData& data, std::string& error,
                             const std::string& fileName = "screens.json");

    // The first button built with this action ("StartGame", "Yes", "RestartGame", ...), or
    // null; the autoplay pilot finds what to tap through it.
    static engine::Button* ButtonFor(std::string_view action);
};

} // namespace content

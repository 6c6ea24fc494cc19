#pragma once
// Builds the first-time tutorial into the screens: the manager and its helpers on the tutorial
// panel, one overlay object per screen, the highlight and arrow templates, the tap guard, and
// the target tags on the real controls of the other panels.
#include "content/TutorialData.h"

namespace engine {
class GameObject;
}

namespace content {

// `screensRoot` is what ScreensBuilder::Build returned, inside the same load.
void BuildTutorial(engine::GameObject& screensRoot, const TutorialData& data);

} // namespace content

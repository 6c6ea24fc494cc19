#pragma once
// One user-interface element under a screen point.
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {

class GameObject;
class Graphic;

struct RaycastResult {
    Ref<GameObject> gameObject; // the object carrying the graphic that was hit
    Ref<Graphic> graphic;
    Vec2 screenPosition;  // pixels, origin bottom-left
    int sortingOrder = 0; // of the root canvas
    int depth = 0;        // drawing position within the frame's interface (higher is on top)

    bool isValid() const { return gameObject.alive(); }
};

} // namespace engine

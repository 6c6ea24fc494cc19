#pragma once
// A button on a world object: a touch that goes down and comes up inside the object's 2D
// collider clicks it. Listens to the touch events only while enabled.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {
class Camera;
class Collider2D;
} // namespace engine

namespace game {

class Collider2DButton : public engine::Component {
public:
    // ---- designer fields ----
    engine::Ref<engine::Collider2D> col; // the shape the touch is tested against
    bool interactable = true;
    // When false, touches that land on interface elements are ignored.
    bool shouldIgnoreUI = false;
    engine::Event<> OnClick;

    // ---- working state ----
    bool isPressed = false;
    engine::Ref<engine::Camera> mainCamera; // the scene's main camera, taken at creation

    // The touch position in world units, through the tank's camera when the tank has one.
    engine::Vec2 TouchWorldPoint() const;

    void OnTouchDown();
    void OnTouchUp();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace game

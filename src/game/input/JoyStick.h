#pragma once
// The floating steering stick. It appears when the finger touches down, turns the finger's
// drag into an axis of length 0..1 and sends a zero axis when the finger lifts.
//
// The stick's origin is where the touch began, and its base is drawn centred there (never at
// a fixed place over the fish); dragging far beyond the knob's range pulls
// the origin after the finger, so reversing direction answers at once.
#include "engine/core/Component.h"
#include "engine/core/SceneContext.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/ui/RectTransform.h"

namespace game {

class JoyStick : public engine::Component, public engine::SceneSingleton<JoyStick> {
public:
    // The stick of the scene, set at its creation step; null before and after.
    using engine::SceneSingleton<JoyStick>::instance;
    // The new axis after every steering movement, (0, 0) when the finger lifts.
    static inline engine::Event<engine::Vec2> OnAxisChange;

    // ---- designer fields ----
    // The knob; its parent rectangle is the stick's base.
    engine::Ref<engine::RectTransform> foregroundJoystick;
    // How far the knob may travel from the centre, in units of movementRect.
    float maxRangeFromCentre = 1;
    // Touches that begin in the top band of this fraction of the screen height do not steer.
    float maxScreenPos = 0.1f;

    // ---- working state ----
    engine::Vec2 screenRes;                  // pixels, read once at the start step
    engine::Vec2 movementRect;               // half the base rectangle's size
    engine::Vec2 thumbstickAnchor;           // touch start as a fraction of the screen
    engine::Vec2 foreGroundThumbstickAnchor; // the knob's anchor inside the base
    engine::Vec2 realAxis;                   // the current axis
    engine::Vec2 touchStart;                 // the stick's origin, pixels

    // Touch-down: show the stick and take the touch position as the origin.
    void EnableThumbstick();
    // Touch-up: hide the stick and send a zero axis.
    void DisableThumbstick();
    // Touch moved; `start` is ignored, the stick keeps its own origin.
    void UpdateJoystick(engine::Vec2 start, engine::Vec2 current);
    // Moves the origin so the next movement reads as pushed along dir.
    void ForceFoystickValue(engine::Vec2 dir);

    // Whether the stick is shown.
    bool IsShown() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void SetShown(bool shown);
    // Centres the base on the origin.
    void PlaceBase();
};

} // namespace game

#include "game/input/JoyStick.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "game/input/InputHandler.h"

namespace game {
namespace {

engine::Vec2 Divide(engine::Vec2 a, engine::Vec2 b) {
    return {a.x / b.x, a.y / b.y};
}

} // namespace

void JoyStick::Awake() {
    ClaimInstance();
}

void JoyStick::OnDestroy() {
    InputHandler::onTouchMove.UnsubscribeOwner(this);
    InputHandler::onTouchUp.UnsubscribeOwner(this);
    InputHandler::onTouchDown.UnsubscribeOwner(this);
    if (!IsInstance()) return;
    ReleaseInstance();
    // The stick raises the axis event; its subscriptions end with the scene's stick.
    OnAxisChange.Clear();
}

void JoyStick::Start() {
    screenRes = {static_cast<float>(engine::Screen::width()),
                 static_cast<float>(engine::Screen::height())};
    // The subscriptions stay while the stick is hidden: they are what shows it again.
    InputHandler::onTouchMove.Subscribe(this, &JoyStick::UpdateJoystick);
    InputHandler::onTouchUp.Subscribe(this, &JoyStick::DisableThumbstick);
    InputHandler::onTouchDown.Subscribe(this, &JoyStick::EnableThumbstick);
    SetShown(false);
    if (!foregroundJoystick) {
        engine::Log::Warning("JoyStick has no knob; it will not steer");
        return;
    }
    if (engine::RectTransform* base = foregroundJoystick->parentRect())
        movementRect = base->rect().size() * 0.5f;
}

bool JoyStick::IsShown() const {
    engine::RectTransform* knob = foregroundJoystick.get();
    if (!knob) return false;
    engine::RectTransform* base = knob->parentRect();
    return (base ? base->gameObject() : knob->gameObject()).activeSelf();
}

void JoyStick::SetShown(bool shown) {
    engine::RectTransform* knob = foregroundJoystick.get();
    if (!knob) return;
    engine::RectTransform* base = knob->parentRect();
    (base ? base->gameObject() : knob->gameObject()).SetActive(shown);
}

void JoyStick::PlaceBase() {
    engine::RectTransform* knob = foregroundJoystick.get();
    engine::RectTransform* base = knob ? knob->parentRect() : nullptr;
    if (!base) return;
    // The base is centred on the stick's origin: anchored at that point of its parent's area
    // (the canvas, which covers the screen) with no offset.
    engine::RectTransform* area = base->parentRect();
    const engine::Rect r = area ? area->ScreenBounds()
                                : engine::Rect(0, 0, static_cast<float>(engine::Screen::width()),
                                               static_cast<float>(engine::Screen::height()));
    if (r.width <= 0 || r.height <= 0) return;
    const engine::Vec2 at = Divide(touchStart - r.min(), r.size());
    base->SetPivot({0.5f, 0.5f});
    base->SetAnchors(at, at);
    base->SetAnchoredPosition({});
}

void JoyStick::EnableThumbstick() {
    SetShown(true);
    touchStart = InputHandler::GetTouchPos();
    PlaceBase();
    // A fresh touch starts with the knob in the middle of the base.
    if (engine::RectTransform* knob = foregroundJoystick.get())
        knob->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
}

void JoyStick::DisableThumbstick() {
    SetShown(false);
    realAxis = {};
    OnAxisChange.Raise(engine::Vec2{});
}

void JoyStick::UpdateJoystick(engine::Vec2 /*start*/, engine::Vec2 current) {
    thumbstickAnchor = Divide(touchStart, screenRes);
    if (thumbstickAnchor.y > 1 - maxScreenPos) {
        // A drag that began in the top band (over the menu buttons) never steers.
        SetShown(false);
        return;
    }
    engine::RectTransform* knob = foregroundJoystick.get();
    if (!knob) return;

    const engine::Vec2 offset = Divide(current - touchStart, movementRect);
    const float m = offset.Length();
    const float dragAfter = 1.5f * maxRangeFromCentre;
    if (m > dragAfter) {
        // The origin follows the finger; this frame's offset stays as measured.
        touchStart += engine::Vec2::Scale(offset / m * (m - dragAfter), knob->rect().size());
        PlaceBase();
    }
    const engine::Vec2 clamped = engine::Vec2::ClampMagnitude(offset, maxRangeFromCentre);
    realAxis = clamped / maxRangeFromCentre;
    foreGroundThumbstickAnchor = clamped + engine::Vec2{0.5f, 0.5f};
    knob->SetAnchors(foreGroundThumbstickAnchor, foreGroundThumbstickAnchor);
    OnAxisChange.Raise(realAxis);
}

void JoyStick::ForceFoystickValue(engine::Vec2 dir) {
    touchStart -= engine::Vec2{dir.x * screenRes.x, dir.y * screenRes.y} * 0.5f;
}

} // namespace game

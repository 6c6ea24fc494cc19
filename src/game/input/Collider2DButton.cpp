/*
 * Turns the shared touch-down and touch-up events into a click. A touch that lands in the collider
 * sets isPressed; the release tests the collider again, raises OnClick and then plays the sound.
 * Both tests go through TouchWorldPoint, so they follow the same choice of camera.
 */
#include "game/input/Collider2DButton.h"

#include "engine/audio/Audio.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/input/ITankCamera.h"
#include "game/input/InputHandler.h"

namespace game {
namespace {

// The mouse arrives as finger 0, so the default pointer and pointer 0 are one question.
bool PointerOverUI() {
    const engine::EventSystem* events = engine::EventSystem::current();
    // With no event system nothing counts as covered, so the touch goes on to the collider test.
    return events && events->IsPointerOverGameObject(engine::EventSystem::kDefaultPointer);
}

} // namespace

void Collider2DButton::Awake() {
    mainCamera = engine::Camera::main();
}

void Collider2DButton::OnEnable() {
    InputHandler::onTouchDown.Subscribe(this, &Collider2DButton::OnTouchDown);
    InputHandler::onTouchUp.Subscribe(this, &Collider2DButton::OnTouchUp);
}

void Collider2DButton::OnDisable() {
    InputHandler::onTouchDown.UnsubscribeOwner(this);
    InputHandler::onTouchUp.UnsubscribeOwner(this);
}

engine::Vec2 Collider2DButton::TouchWorldPoint() const {
    ITankCamera* tank = ITankCamera::instance();
    engine::Camera* cam = tank ? tank->TankCamera() : nullptr;
    if (!cam) cam = mainCamera.get();
    if (!cam) return {};
    const engine::Vec2 touch = InputHandler::GetTouchPos();
    return cam->ScreenToWorldPoint({touch.x, touch.y, cam->nearClipPlane}).xy();
}

void Collider2DButton::OnTouchDown() {
    if (!interactable) return;
    if (!shouldIgnoreUI && PointerOverUI()) return;
    engine::Collider2D* shape = col.get();
    if (shape && shape->OverlapPoint(TouchWorldPoint())) isPressed = true;
}

void Collider2DButton::OnTouchUp() {
    engine::Collider2D* shape = col.get();
    // interactable is read again here, so a button switched off mid-press does not click.
    if (interactable && isPressed && shape && shape->OverlapPoint(TouchWorldPoint())) {
        OnClick.Raise();
        engine::Audio::Play("UI_Select");
    }
    // Cleared on every release, also outside the collider, so an old press cannot complete a later
    // touch.
    isPressed = false;
}

} // namespace game

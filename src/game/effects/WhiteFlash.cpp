/*
 * Changes the flash image's alpha in two ways: a timed fade that Update counts down, and named
 * animator states. LateUpdate then enables or disables the image by whatever alpha resulted. The
 * fade's state is held in m_fadeTime, where a negative value means that no fade is running.
 */
#include "game/effects/WhiteFlash.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/core/GameController.h"
#include "game/core/IntroSequence.h"

namespace game {

WhiteFlash::WhiteFlash() {
    RegisterInvokable("PlayFlashAnim", [this](std::string_view name) { PlayFlashAnim(name); });
}

void WhiteFlash::Awake() {
    if (ClaimInstance()) engine::ClaimSceneInstance<IWhiteFlash>(this, *this);
    if (!m_whiteFlashImg) m_whiteFlashImg = GetComponent<engine::Image>();
    if (!m_anim) m_anim = GetComponent<engine::Animator>();
    if (!roundStartAnim.empty())
        GameController::ResetGame().Subscribe(this, &WhiteFlash::PlayRoundStart);
    // Culls at once, so an image that starts out transparent is disabled without waiting for the
    // first frame.
    LateUpdate();
}

void WhiteFlash::PlayRoundStart() {
    // The intro animation asks for its own flash by event.
    if (IntroSequence::instance()) return;
    PlayFlashAnim(roundStartAnim);
}

void WhiteFlash::OnDestroy() {
    // Only the instance that holds the claim gives it up, so destroying a duplicate leaves the
    // scene's entries alone.
    if (!IsInstance()) return;
    ReleaseInstance();
    if (engine::SceneContext* c = engine::CurrentContext()) c->Release<IWhiteFlash>(this);
}

void WhiteFlash::Flash(float time) {
    FlashColour(time, engine::Color::white);
}

void WhiteFlash::FlashColour(float time, engine::Color colour) {
    engine::Image* img = m_whiteFlashImg.get();
    if (!img) return;
    img->color = colour;
    m_fadeStartAlpha = colour.a;
    m_fadeElapsed = 0;
    m_fadeTime = time > 0 ? time : 0;
    // A zero length would divide by zero in Update, so the fade ends here and the image goes
    // straight to transparent.
    if (m_fadeTime == 0) {
        img->color.a = 0;
        m_fadeTime = -1;
    }
    LateUpdate();
}

void WhiteFlash::PlayFlashAnim(std::string_view animName) {
    engine::Log::Info("Intro sequence play flash!");
    if (engine::Animator* anim = m_anim.get()) anim->Play(animName);
}

void WhiteFlash::Update() {
    if (m_fadeTime < 0) return;
    engine::Image* img = m_whiteFlashImg.get();
    if (!img) {
        // Without an image the fade is dropped, so isFading does not stay true for good.
        m_fadeTime = -1;
        return;
    }
    m_fadeElapsed += engine::Time::deltaTime();
    const float t = m_fadeElapsed / m_fadeTime;
    if (t >= 1) {
        img->color.a = 0;
        m_fadeTime = -1;
    } else {
        // Linear from the starting alpha: 0.2 s into a 0.5 s fade from alpha 1, t is 0.4 and the
        // alpha 0.6.
        img->color.a = m_fadeStartAlpha * (1 - t);
    }
}

void WhiteFlash::CullByAlpha(engine::Image& image) {
    const bool visible = image.color.a > kVisibleAlpha;
    if (image.enabled() != visible) image.SetEnabled(visible);
}

void WhiteFlash::LateUpdate() {
    if (engine::Image* img = m_whiteFlashImg.get()) CullByAlpha(*img);
}

} // namespace game

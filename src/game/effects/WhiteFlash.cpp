#include "game/effects/WhiteFlash.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/core/GameController.h"
#include "game/core/GameHooks.h"
#include "game/core/IntroSequence.h"

namespace game {
namespace {
WhiteFlash* g_instance = nullptr;
const bool g_reset = engine::StaticReset::Register([] { g_instance = nullptr; });

void PlayThroughInstance(const std::string& animName) {
    if (WhiteFlash* flash = WhiteFlash::instance()) flash->PlayFlashAnim(animName);
}
} // namespace

WhiteFlash::WhiteFlash() {
    RegisterInvokable("PlayFlashAnim", [this](std::string_view name) { PlayFlashAnim(name); });
}

WhiteFlash* WhiteFlash::instance() {
    return g_instance;
}

void WhiteFlash::Awake() {
    g_instance = this;
    // The hook goes through the instance, so a destroyed flash can never be called.
    GameHooks::playWhiteFlash = PlayThroughInstance;
    if (!m_whiteFlashImg) m_whiteFlashImg = GetComponent<engine::Image>();
    if (!m_anim) m_anim = GetComponent<engine::Animator>();
    if (!roundStartAnim.empty())
        GameController::ResetGame().Subscribe(this, &WhiteFlash::PlayRoundStart);
    LateUpdate();
}

void WhiteFlash::PlayRoundStart() {
    // The intro animation asks for its own flash by event.
    if (IntroSequence::instance()) return;
    PlayFlashAnim(roundStartAnim);
}

void WhiteFlash::OnDestroy() {
    if (g_instance != this) return;
    g_instance = nullptr;
    GameHooks::playWhiteFlash = nullptr;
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
        m_fadeTime = -1;
        return;
    }
    m_fadeElapsed += engine::Time::deltaTime();
    const float t = m_fadeElapsed / m_fadeTime;
    if (t >= 1) {
        img->color.a = 0;
        m_fadeTime = -1;
    } else {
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

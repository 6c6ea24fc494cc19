#pragma once
// The full-screen flash: a screen-filling image on the top canvas that the intro animation
// (and any code that wants a punch) fades in and out. The image only takes part in drawing
// while it is visible at all, so an idle flash costs nothing.
//
// Sits on the image's object together with an Animator whose states are the named flash
// animations (they drive "Graphic.color.a" and friends). Its creation step claims the scene's
// WhiteFlash entry and the IWhiteFlash entry, through which the intro asks for a flash.
// A scene without an intro still opens each round with roundStartAnim, when one is named.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/SceneContext.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/core/IRoundSystems.h"

namespace engine {
class Animator;
class Image;
} // namespace engine

namespace game {

class WhiteFlash : public engine::Component,
                   public engine::SceneSingleton<WhiteFlash>,
                   public IWhiteFlash {
public:
    // Below this alpha the image is left out of drawing.
    static constexpr float kVisibleAlpha = 0.003f;
    // Enables the image exactly while its alpha is above kVisibleAlpha.
    static void CullByAlpha(engine::Image& image);

    WhiteFlash();

    // Set at the creation step; null before and after.
    using engine::SceneSingleton<WhiteFlash>::instance;

    engine::Ref<engine::Image> m_whiteFlashImg; // found on this object when not set
    engine::Ref<engine::Animator> m_anim;       // found on this object when not set
    std::string roundStartAnim;                 // "" for none

    // Opaque white (or `colour`), faded to transparent over `time` seconds of game time.
    void Flash(float time);
    void FlashColour(float time, engine::Color colour);
    // Plays the named flash animation state.
    void PlayFlashAnim(std::string_view animName);
    void PlayWhiteFlash(const std::string& animName) override { PlayFlashAnim(animName); }

    bool isFading() const { return m_fadeTime >= 0; }

    void Awake() override;
    void Update() override;
    // After the animator has written this frame's colour.
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void PlayRoundStart();

    float m_fadeTime = -1; // length of the running fade; negative when none
    float m_fadeElapsed = 0;
    float m_fadeStartAlpha = 1;
};

} // namespace game

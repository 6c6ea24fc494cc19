#pragma once
// Keeps interface elements clear of the notch and the home bar on tall screens (long side
// over short side above 1.8): the element loses eyebrowPadding + footerPadding along the
// long axis and moves by half their difference, away from the notch; the canvas is scaled
// by its short side. Ordinary screens are left alone.
//
// The screen is measured once per process, by the first element created. With
// orientationCanSwap the elements look again every 45th frame; the master element decides
// the orientation, and each element that laid itself out for the other one lays itself out
// again from its designer size and position.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {
class RectTransform;
}

namespace game {

class iPhoneXCompliance : public engine::Component {
public:
    static constexpr float kTallRatio = 1.8f;
    static constexpr int kCheckEveryFrames = 45;

    float footerPadding = 50;
    float eyebrowPadding = 80;
    bool isMaster = false;
    bool orientationCanSwap = false;

    // Process-wide, measured by the first element.
    static inline bool initComplete = false;
    static inline bool iPhoneX = false; // the screen is tall
    static inline bool isLandscape = false;
    static inline int screenWidth = 0;
    static inline int screenHeight = 0;

    // The orientation this element last laid itself out for.
    bool localIsLandscape = false;

    void Awake() override;
    void Update() override;

private:
    void Apply();

    engine::Ref<engine::RectTransform> m_rect;
    engine::Vec2 m_designSize{};
    engine::Vec2 m_designPosition{};
};

} // namespace game

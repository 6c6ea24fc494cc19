#pragma once
// The starter-package button: it appears when the stored round count reaches
// numRoundsToShowFPP (the offer popup is queued then and the offer ends 48 hours later) and
// disappears once the package is granted or the offer ran out. While shown it counts down
// as "HH : MM : SS".
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneContext.h"
#include "engine/storage/DateTime.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace game {

class FirstPurchasePackage : public engine::Component,
                             public engine::SceneSingleton<FirstPurchasePackage> {
public:
    static constexpr int64_t kOfferHours = 48;

    // ---- designer fields ----
    engine::Ref<engine::Text> timerText;
    // What is shown and hidden (the button); this object when not set.
    engine::Ref<engine::GameObject> button;
    int32_t numRoundsToShowFPP = 3;

    // ---- run-time state ----
    engine::DateTime expirationTime;
    int64_t remainingTimeUntilExpiration = 0; // seconds
    int32_t lastSecond = -1;

    FirstPurchasePackage();

    // The starter-package popup again.
    void OpenFPP();
    void RefreshButtonState();
    bool ShouldBeEnabled();
    // "47 : 59 : 59": whole hours, then minutes and seconds with at least two digits.
    static std::string FormatRemaining(int64_t seconds);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void RoundEnd();
    void InitFPP();
    engine::GameObject& Shown();

    engine::Event<>::Handle m_resetSub = 0;
    bool m_subscribed = false;
};

} // namespace game

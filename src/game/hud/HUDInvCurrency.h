#pragma once
// A label showing one currency. Shown, it displays the plain amount and listens to the
// inventory; each change of its currency counts the label up from the old to the new amount
// over scoreLerpTimer seconds, formatted with StrFormat ("{0:" + LabelFormat + "}"). An
// optional fill bar shows value / maximum with the partner currency, and an optional banner
// fades in and out when the maximum is reached.
//
// Counting writes into a buffer reserved at creation, so a round's counters do not allocate.
#include <string>
#include <string_view>

#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/economy/Inventory.h"
#include "game/hud/UILabelBase.h"

namespace engine {
class CanvasGroup;
class Image;
} // namespace engine

namespace game {

class HUDInvCurrency : public UILabelBase {
public:
    using CurrencyTypes = Inventory::CurrencyTypes;

    // ---- designer fields ----
    std::string LabelFormat = "00000";
    float scoreLerpTimer = 0.5f;
    engine::Ref<engine::Image> fillBar;
    CurrencyTypes alternateCurrency = CurrencyTypes::Invalid;
    engine::Ref<engine::CanvasGroup> maxCurrencyBar;
    float maxCurrencyBarLeaveOnTime = 2;
    float maxCurrencyBarFadeOffDuration = 0.5f;

    // ---- run-time state ----
    std::string StrFormat; // built at creation
    bool toggleOn = false;

    // Which currency the label shows.
    virtual CurrencyTypes CurrencyType() const = 0;
    virtual void InventoryChangeCallback(CurrencyTypes type, int newAmount, int oldAmount);

    // Starts the banner sequence unless there is no banner or it is already running.
    void ToggleMaxCurrencyBar();
    // fill <- value / maximum of CurrencyType and alternateCurrency (only with a fill bar).
    void RefreshFillBar();

    // Applies a composite format ("{0:00000}", "{0:#,##0} coins", "{0}") to an integer:
    // '0' digit placeholders pad with zeros, '#' ones only show significant digits, ',' between
    // placeholders groups thousands, other characters are copied. Writes into `out` (cleared
    // first), so a reserved buffer is reused.
    static void FormatInto(std::string& out, std::string_view strFormat, int value);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Coroutine CountUp(int oldAmount, int newAmount);
    engine::Coroutine BannerSequence();
    void Show(int amount, bool formatted);
    void Unsubscribe();

    bool m_ready = false;
    engine::Event<CurrencyTypes, int32_t, int32_t>::Handle m_sub = 0;
    std::string m_buffer;
};

} // namespace game

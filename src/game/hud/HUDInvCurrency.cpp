/*
 * Formats currency amounts and drives the label, fill bar and banner of one counter. Awake must
 * find the label before OnEnable shows or subscribes to anything. From then on a change event
 * starts CountUp, which sends an interpolated amount through Show each frame; Show builds the text
 * in m_buffer with FormatInto and touches the label only when the result differs. The banner is a
 * separate coroutine, started through ToggleMaxCurrencyBar and guarded by toggleOn.
 */
#include "game/hud/HUDInvCurrency.h"

#include <charconv>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {
namespace {

constexpr size_t kLabelCapacity = 64;

bool IsPlaceholder(char c) {
    return c == '0' || c == '#';
}

// One custom numeric format applied to an integer (see FormatInto).
void AppendCustom(std::string& out, std::string_view fmt, int value) {
    // The integer part of the pattern ends at the decimal point.
    const size_t dot = fmt.find('.');
    const std::string_view ip = fmt.substr(0, dot);
    const std::string_view fp =
        dot == std::string_view::npos ? std::string_view{} : fmt.substr(dot + 1);

    // Digits of |value|, most significant first.
    char digits[16];
    // Widened before negating, since the smallest int has no positive counterpart in 32 bits.
    const int64_t magnitude = value < 0 ? -static_cast<int64_t>(value) : value;
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, magnitude);
    (void)ec;
    int nd = static_cast<int>(end - digits);

    size_t firstPh = std::string_view::npos, lastPh = std::string_view::npos,
           firstZero = std::string_view::npos;
    int placeholders = 0;
    for (size_t i = 0; i < ip.size(); ++i)
        if (IsPlaceholder(ip[i])) {
            if (firstPh == std::string_view::npos) firstPh = i;
            lastPh = i;
            if (ip[i] == '0' && firstZero == std::string_view::npos) firstZero = i;
            ++placeholders;
        }
    // Commas count only between the first and last placeholder: '#,##0' groups, while '0,' does
    // not.
    bool grouping = false;
    if (firstPh != std::string_view::npos)
        for (size_t i = firstPh; i < lastPh; ++i)
            if (ip[i] == ',') grouping = true;

    // Digits to show: at least as many as placeholders from the first '0' on; a lone zero
    // is dropped when only '#' placeholders ask for it.
    int minDigits = 0;
    // '00000' asks for five digits, '#,##0' for one and '##' for none.
    if (firstZero != std::string_view::npos)
        for (size_t i = firstZero; i < ip.size(); ++i)
            if (IsPlaceholder(ip[i])) ++minDigits;
    if (magnitude == 0 && minDigits == 0) nd = 0;
    // Any format may come in: zero padding stops at the buffer, whatever the placeholders ask.
    char padded[32];
    if (minDigits > static_cast<int>(sizeof padded)) minDigits = static_cast<int>(sizeof padded);
    const int shown = nd > minDigits ? nd : minDigits;
    for (int i = 0; i < shown - nd; ++i)
        padded[i] = '0';
    for (int i = 0; i < nd; ++i)
        padded[shown - nd + i] = digits[i];

    // The sign precedes any literal prefix: -5 in '$0' becomes '-$5'.
    if (value < 0 && shown > 0) out.push_back('-');
    if (placeholders == 0) {
        out.append(ip);
    } else if (grouping) {
        // Literals before and after the digits; separators every three digits.
        for (size_t i = 0; i < firstPh; ++i)
            out.push_back(ip[i]);
        for (int i = 0; i < shown; ++i) {
            // For 12345 the count of digits left is 3 at i = 2, which gives 12,345.
            if (i > 0 && (shown - i) % 3 == 0) out.push_back(',');
            out.push_back(padded[i]);
        }
        for (size_t i = lastPh + 1; i < ip.size(); ++i)
            out.push_back(ip[i]);
    } else {
        // Right to left: each placeholder takes the next digit, the leftmost one takes all
        // that remain, literals stay where they stand.
        char rev[96];
        int n = 0;
        int next = shown - 1;
        // '00-00' turns 1234 into 12-34 and 12345 into 123-45, because the leftmost placeholder
        // takes the surplus. The text is built reversed, and the limit of 95 keeps writes inside
        // rev.
        for (size_t k = ip.size(); k-- > 0;) {
            const char c = ip[k];
            if (!IsPlaceholder(c)) {
                if (c != ',' && n < 95) rev[n++] = c;
                continue;
            }
            if (k == firstPh) {
                while (next >= 0 && n < 95)
                    rev[n++] = padded[next--];
            } else if (next >= 0 && n < 95) {
                rev[n++] = padded[next--];
            }
        }
        while (n > 0)
            out.push_back(rev[--n]);
    }
    // An integer has no fraction: '0's after the point show zeros, '#'s nothing.
    bool anyFrac = false;
    for (char c : fp)
        if (c == '0') anyFrac = true;
    // So 7 in '0.0#' gives 7.0, and in '0.##' just 7, without the point.
    if (anyFrac) {
        out.push_back('.');
        for (char c : fp)
            if (c == '0')
                out.push_back('0');
            else if (c != '#')
                out.push_back(c);
    }
}

} // namespace

void HUDInvCurrency::FormatInto(std::string& out, std::string_view strFormat, int value) {
    out.clear();
    for (size_t i = 0; i < strFormat.size(); ++i) {
        const char c = strFormat[i];
        // Tested before items, so a doubled brace is never taken for the start of one.
        if ((c == '{' || c == '}') && i + 1 < strFormat.size() && strFormat[i + 1] == c) {
            out.push_back(c); // "{{" and "}}" are braces
            ++i;
            continue;
        }
        if (c != '{') {
            out.push_back(c);
            continue;
        }
        const size_t close = strFormat.find('}', i);
        if (close == std::string_view::npos) {
            out.append(strFormat.substr(i));
            return;
        }
        const std::string_view item = strFormat.substr(i + 1, close - i - 1);
        // The index before the colon is not read: each item formats the same value.
        const size_t colon = item.find(':');
        const std::string_view fmt =
            colon == std::string_view::npos ? std::string_view{} : item.substr(colon + 1);
        if (fmt.empty()) {
            char buf[16];
            auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
            (void)ec;
            out.append(buf, end);
        } else {
            AppendCustom(out, fmt, value);
        }
        i = close;
    }
}

void HUDInvCurrency::Awake() {
    if (!FindLabelText()) return;
    m_buffer.reserve(kLabelCapacity);
    LabelText->text.reserve(kLabelCapacity);
    RefreshFillBar();
    // Built once here: '00000' becomes '{0:00000}', and later changes to LabelFormat have no
    // effect.
    StrFormat = "{0:" + LabelFormat + "}";
    m_ready = true;
}

void HUDInvCurrency::OnEnable() {
    if (!m_ready) return;
    Show(Inventory::Currencies.Get(CurrencyType()), false);
    // Drops an earlier handle first, so one counter never listens twice.
    Unsubscribe();
    // Held by the counter's handle: a destroyed counter is never called.
    m_sub = Inventory::Currencies.AmountChangedEvent.Subscribe(
        this, &HUDInvCurrency::InventoryChangeCallback);
}

void HUDInvCurrency::OnDisable() {
    Unsubscribe();
    // Hiding stops the banner's timed step; it may start again when shown.
    toggleOn = false;
}

void HUDInvCurrency::OnDestroy() {
    Unsubscribe();
}

void HUDInvCurrency::Unsubscribe() {
    if (m_sub) Inventory::Currencies.AmountChangedEvent.Unsubscribe(m_sub);
    m_sub = 0;
}

void HUDInvCurrency::InventoryChangeCallback(CurrencyTypes type, int newAmount, int oldAmount) {
    // A hidden counter can skip changes because OnEnable reads the current amount.
    if (type != CurrencyType() || !gameObject().activeInHierarchy()) return;
    StartCoroutine(CountUp(oldAmount, newAmount));
}

void HUDInvCurrency::Show(int amount, bool formatted) {
    engine::Text* text = LabelText.get();
    if (!text) return;
    if (formatted) {
        FormatInto(m_buffer, StrFormat, amount);
    } else {
        char buf[16];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, amount);
        (void)ec;
        m_buffer.assign(buf, end);
    }
    // Slow counts yield the same number for several frames; those leave the label untouched.
    if (text->text != m_buffer) text->text = m_buffer;
}

engine::Coroutine HUDInvCurrency::CountUp(int oldAmount, int newAmount) {
    const float duration = scoreLerpTimer;
    float t = 0;
    while (t < duration) {
        // Doubles keep the difference from overflowing int and large amounts exact. From 100 to
        // 200 over 0.5 seconds, t = 0.25 shows 150.
        const double v = oldAmount + (static_cast<double>(newAmount) - oldAmount) * t / duration;
        Show(static_cast<int>(v), true);
        co_await engine::NextFrame();
        t += engine::Time::deltaTime();
    }
    RefreshFillBar();
    // Interpolation stops short of the target, so the exact amount is written last; with a
    // duration of zero this is the only text written.
    Show(newAmount, true);
}

void HUDInvCurrency::RefreshFillBar() {
    engine::Image* fill = fillBar.get();
    if (!fill) return;
    const CurrencyTypes own = CurrencyType();
    const float v = static_cast<float>(Inventory::Currencies.Get(own));
    const float a = alternateCurrency == CurrencyTypes::Invalid
                        ? 0.0f
                        : static_cast<float>(Inventory::Currencies.Get(alternateCurrency));
    // The name decides which side is the maximum. A plain currency of 30 with a partner of 120
    // fills 0.25, and so does the '_Max' counter seen from the other side. A zero maximum empties
    // the bar instead of dividing by zero.
    if (!Inventory::NameOf(own).ends_with("_Max"))
        fill->fillAmount = a != 0 ? v / a : 0.0f;
    else
        fill->fillAmount = v != 0 ? a / v : 0.0f;
}

void HUDInvCurrency::ToggleMaxCurrencyBar() {
    if (!maxCurrencyBar || toggleOn) return;
    StartCoroutine(BannerSequence());
}

engine::Coroutine HUDInvCurrency::BannerSequence() {
    // Set before the first wait, so a second call during the sequence starts nothing.
    toggleOn = true;
    if (engine::CanvasGroup* g = maxCurrencyBar.get()) g->alpha = 1;
    co_await engine::WaitForSeconds(maxCurrencyBarLeaveOnTime);
    const float fade = maxCurrencyBarFadeOffDuration;
    float c = fade;
    // Alpha equals c / fade: with 0.5 seconds, c = 0.25 gives 0.5. The loop ends at 0.1 and alpha
    // then drops to 0; a fade of 0.1 or less skips the loop, so the division never sees zero.
    while (c > 0.1f) {
        c -= engine::Time::deltaTime();
        if (engine::CanvasGroup* g = maxCurrencyBar.get()) g->alpha = 1 - (fade - c) / fade;
        co_await engine::NextFrame();
    }
    if (engine::CanvasGroup* g = maxCurrencyBar.get()) g->alpha = 0;
    toggleOn = false;
}

} // namespace game

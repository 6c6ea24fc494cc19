/*
 * Converts colours between float channels, 8-bit channels and hex text. Hex parsing builds bytes
 * first and divides them by 255 through Color32, while packing clamps and rounds each float to a
 * byte before the shifts.
 */
#include "engine/math/Color.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

uint8_t ToByte(float v) {
    // NaN would make the cast undefined; treat it as black.
    if (!(v == v)) return 0;
    // Rounds to nearest: 0.5 scales to 127.5, which lround takes away from zero to 128.
    return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f));
}

} // namespace

Color Color::Lerp(Color from, Color to, float t) {
    return LerpUnclamped(from, to, Mathf::Clamp01(t));
}

std::optional<Color> Color::FromHex(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    // Alpha starts at 255, so six digits give an opaque colour.
    uint8_t channel[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < text.size(); i += 2) {
        int hi = HexDigit(text[i]);
        int lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // "80" gives hi 8 and lo 0, so 128.
        channel[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return Color32(channel[0], channel[1], channel[2], channel[3]).ToColor();
}

Color32 Color::ToColor32() const {
    return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)};
}

uint32_t Color::ToRGBA8() const {
    return ToColor32().ToRGBA8();
}

} // namespace engine

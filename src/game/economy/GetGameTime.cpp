#include "game/economy/GetGameTime.h"

#include <cmath>
#include <cstdio>

#include "game/core/GameController.h"

namespace game {

void GetGameTime::Format(float seconds, std::string& out) {
    char buf[64];
    // The sign goes in front of the padded digits: -5.5 shows as -05.50.
    double v = static_cast<double>(seconds);
    bool negative = std::signbit(v) && v != 0.0;
    int n = std::snprintf(buf, sizeof buf, negative ? "-%05.2f" : "%05.2f", std::fabs(v));
    if (n < 0) n = 0;
    if (n >= static_cast<int>(sizeof buf)) n = static_cast<int>(sizeof buf) - 1;
    out.assign(buf, static_cast<std::size_t>(n));
}

void GetGameTime::Start() {
    // Room for any round length a player reaches, so the per-frame write never allocates.
    m_text.reserve(32);
    Format(GameController::GetGameTime(), m_text);
}

void GetGameTime::Update() {
    Format(GameController::GetGameTime(), m_text);
}

} // namespace game

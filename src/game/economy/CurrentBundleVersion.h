#pragma once
// The build's version and date, for support screens and logs.
#include <string_view>

namespace game {

struct CurrentBundleVersion {
    static constexpr std::string_view Version = "1.0.3";
    static constexpr std::string_view BuildDate = "2018-07-16";
};

} // namespace game

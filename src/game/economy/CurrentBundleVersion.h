#pragma once
// The bundle's version and build date, kept with the code for release bookkeeping; nothing
// in the game reads them.
#include <string_view>

namespace game {

struct CurrentBundleVersion {
    static constexpr std::string_view Version = "1.0.3";
    static constexpr std::string_view BuildDate = "2018-07-16";
};

} // namespace game

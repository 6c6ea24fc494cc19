#pragma once
// "finfeast roster-sheet PATH": the designers' picture of the whole roster, drawn without a
// window. Exit status as the game's: 0 written, 2 bad designer data, 1 anything else.
#include <ostream>
#include <string>

#include "app/GameSession.h"

namespace app {

int RunRosterSheet(const std::string& path, const std::string& assetsDir, const SessionPaths& paths,
                   std::ostream& err);

} // namespace app

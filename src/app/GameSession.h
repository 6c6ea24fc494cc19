#pragma once
// One run of the game: designer data, the store, the scene and the frame loop.
#include <iosfwd>
#include <string>

#include "app/Options.h"
#include "app/RunStats.h"

namespace engine {
class Host;
}

namespace app {

struct SessionPaths {
    std::string defaultAssets; // used when --assets is not given
};

// Runs the game as the options say and returns the exit code: 0 done, 2 bad designer data or
// a window asked for where none can be made, 1 anything else. Errors go to `err` as one line;
// the report (when asked for) goes to `out`.
int RunGame(const Options& options, const SessionPaths& paths, std::ostream& out, std::ostream& err,
            RunStats* statsOut = nullptr);

// Installs the desktop host with the clock shifted by --time-offset; every real-time timer
// of the game reads this clock.
engine::Host& InstallHost(const Options& options);

// Asks the running loop to finish the current frame and end as if its frame budget ran out
// (a signal handler may call it).
void RequestStop();

} // namespace app

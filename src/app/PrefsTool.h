#pragma once
// `finfeast prefs`: look into the preference store and prepare one by hand.
#include <iosfwd>
#include <string>

#include "app/Options.h"

namespace app {

// Runs the command on the store at `path` (opened, changed, committed, closed). Returns the
// process exit code: 0 done, 2 a value that does not fit its type, 1 a store that could not be
// opened or committed.
int RunPrefsTool(const PrefsCommand& cmd, const std::string& path, std::ostream& out,
                 std::ostream& err);

// One store entry as the tool prints it: {"key":...,"type":"int"|"float"|"string","value":...}
std::string FormatEntry(const std::string& key, const std::string& type,
                        const std::string& jsonValue);

} // namespace app

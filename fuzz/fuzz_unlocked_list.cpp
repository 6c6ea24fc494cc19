// The stored unlocked-character list: any text reads as a list of distinct, non-empty names
// (or the empty list), and a list read writes back as text that reads as the same list.
#include <algorithm>
#include <set>

#include "FuzzMain.h"
#include "FuzzSupport.h"
#include "game/characters/CharacterSelect.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Quiet();
    using game::CharacterSelect;
    const std::vector<std::string> names =
        CharacterSelect::ParseStoredForm(fuzzsupport::Text(data, size));
    std::set<std::string> seen;
    for (const std::string& n : names)
        if (n.empty() || n.find(';') != std::string::npos || !seen.insert(n).second) std::abort();
    if (CharacterSelect::ParseStoredForm(CharacterSelect::StoredForm(names)) != names) std::abort();
    return 0;
}

// roster.json, read against the shipped pictures (with the characters' own) and sounds. Every
// roster it accepts must also be one the game can store: each name survives the stored
// unlocked-character list, or an unlocked character is lost at the next start.
#include "FuzzMain.h"
#include "FuzzSupport.h"
#include "content/CharacterData.h"
#include "game/characters/CharacterSelect.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Quiet();
    std::string error;
    auto roster = content::ParseRoster(fuzzsupport::Text(data, size), fuzzsupport::CharacterArt(),
                                       fuzzsupport::IsShippedSound, error);
    fuzzsupport::Check(roster.has_value(), error);
    if (!roster) return 0;
    std::vector<std::string> names;
    for (const auto& c : roster->characters)
        names.push_back(c.name);
    using game::CharacterSelect;
    if (CharacterSelect::ParseStoredForm(CharacterSelect::StoredForm(names)) != names) std::abort();
    return 0;
}

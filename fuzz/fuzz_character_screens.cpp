// characters.json (the character screens' values): a value or one error line.
#include "FuzzMain.h"
#include "FuzzSupport.h"
#include "content/CharacterData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Quiet();
    std::string error;
    auto s = content::ParseCharacterScreens(fuzzsupport::Text(data, size), error);
    fuzzsupport::Check(s.has_value(), error);
    return 0;
}

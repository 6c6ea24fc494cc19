// effects.json.
#include "FuzzMain.h"
#include "FuzzSupport.h"
#include "content/EffectsBuilder.h"

// Parses the input with no other data to refer to, then hands success and error text to Check.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Quiet();
    std::string error;
    auto e = content::ParseEffects(fuzzsupport::Text(data, size), error);
    fuzzsupport::Check(e.has_value(), error);
    return 0;
}

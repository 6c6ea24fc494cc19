// creatures.json, read against the shipped art and world files.
#include "FuzzMain.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Quiet();
    std::string error;
    auto c = content::ParseCreatures(fuzzsupport::Text(data, size), fuzzsupport::Art(),
                                     fuzzsupport::World(), error);
    fuzzsupport::Check(c.has_value(), error);
    return 0;
}

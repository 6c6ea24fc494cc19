// kits.json, read against the shipped creatures.
#include "FuzzMain.h"
#include "FuzzSupport.h"
#include "content/KitData.h"

// Only the kit text comes from the input; whether it parsed and the error text go to Check
// together.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Quiet();
    std::string error;
    auto k = content::ParseKits(fuzzsupport::Text(data, size), fuzzsupport::Creatures(), error);
    fuzzsupport::Check(k.has_value(), error);
    return 0;
}

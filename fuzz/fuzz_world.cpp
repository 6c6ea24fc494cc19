// world.json: whatever is in it, the reader answers with the data or one error line.
#include "FuzzMain.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Quiet();
    std::string error;
    auto w = content::ParseWorld(fuzzsupport::Text(data, size), fuzzsupport::Art(), error);
    fuzzsupport::Check(w.has_value(), error);
    return 0;
}

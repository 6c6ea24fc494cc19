// screens.json, read against the shipped art (templates, nesting and formats included).
#include "FuzzMain.h"
#include "FuzzSupport.h"
#include "content/ScreensData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Quiet();
    std::string error;
    auto s = content::ParseScreens(fuzzsupport::Text(data, size), fuzzsupport::Art(), error);
    fuzzsupport::Check(s.has_value(), error);
    return 0;
}

// ads.json: a value or one error line.
#include "FuzzMain.h"
#include "FuzzSupport.h"
#include "content/AdsBuilder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Quiet();
    std::string error;
    auto a = content::ParseAds(fuzzsupport::Text(data, size), error);
    fuzzsupport::Check(a.has_value(), error);
    return 0;
}

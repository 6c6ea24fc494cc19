// Date texts in the store ("YYYY-MM-DD HH:MM:SS"): any text parses to a moment or to nothing;
// a moment writes back as text that parses to the same moment.
#include "FuzzMain.h"
#include "FuzzSupport.h"
#include "engine/storage/DateTime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Quiet();
    if (auto dt = engine::DateTime::Parse(fuzzsupport::Text(data, size))) {
        auto again = engine::DateTime::Parse(dt->ToString());
        if (!again || !(*again == *dt) || again->ToString() != dt->ToString()) std::abort();
    }
    return 0;
}

// player.json, read against the shipped art and world files.
#include "FuzzMain.h"
#include "FuzzSupport.h"
#include "content/PlayerData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Quiet();
    std::string error;
    auto p = content::ParsePlayer(fuzzsupport::Text(data, size), fuzzsupport::Art(),
                                  fuzzsupport::World(), error);
    fuzzsupport::Check(p.has_value(), error);
    return 0;
}

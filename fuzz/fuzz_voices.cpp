// voices.json, added to the shipped audio.json: accepted, or one error line.
#include "FuzzMain.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Quiet();
    content::AudioData audio = fuzzsupport::Audio();
    std::string error;
    const bool ok =
        content::AddAudioItems(audio, fuzzsupport::Text(data, size), error, content::kVoicesFile);
    fuzzsupport::Check(ok, error);
    if (ok && audio.recipes.size() != audio.items.size()) std::abort();
    return 0;
}

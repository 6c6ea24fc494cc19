// Designer files are read at every start; whatever is in them, the readers answer with a value
// or one error line, never a crash or a hang.
#include <string>
#include <string_view>

#include "FuzzMain.h"
#include "content/ArtData.h"
#include "content/AudioData.h"
#include "content/SettingsData.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::SetEnabled(false);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // A refusal must come with exactly one line saying why.
    auto check = [](auto parse) {
        std::string error;
        if (!parse(error) && (error.empty() || error.find('\n') != std::string::npos)) std::abort();
    };
    check([&](std::string& e) { return content::ParseSettings(text, e).has_value(); });
    check([&](std::string& e) { return content::ParseAudio(text, e).has_value(); });
    check([&](std::string& e) { return content::ParseArt(text, e).has_value(); });
    return 0;
}

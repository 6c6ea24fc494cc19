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
    std::string error;
    auto settings = content::ParseSettings(text, error);
    if (!settings && (error.empty() || error.find('\n') != std::string::npos)) std::abort();
    error.clear();
    auto audio = content::ParseAudio(text, error);
    if (!audio && (error.empty() || error.find('\n') != std::string::npos)) std::abort();
    error.clear();
    auto art = content::ParseArt(text, error);
    if (!art && (error.empty() || error.find('\n') != std::string::npos)) std::abort();
    return 0;
}

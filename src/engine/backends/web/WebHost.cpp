#include "engine/backends/web/WebHost.h"

#include <emscripten.h>
#include <spawn.h>

#include <cerrno>

#include "engine/core/Log.h"

// clang-format off
EM_JS(void, ff_open_url, (const char* url), {
    window.open(UTF8ToString(url), "_blank", "noopener");
});
// clang-format on

namespace engine {

void WebHost::OpenURL(const std::string& url) {
    if (!IsWebUrl(url)) {
        Log::Warning("WebHost: not opening \"" + url + "\": only http and https addresses");
        return;
    }
    ff_open_url(url.c_str());
}

} // namespace engine

// The browser's C library has no processes; the desktop host's opener is never reached here
// (OpenURL above replaces it), and this keeps its code linkable.
extern "C" int posix_spawnp(pid_t*, const char*, const posix_spawn_file_actions_t*,
                            const posix_spawnattr_t*, char* const[], char* const[]) {
    return ENOSYS;
}

#pragma once
// The host in a browser: the desktop host's simulated video and logged ads, with web pages
// opened in a new tab of the browser itself.
#include "engine/host/DesktopHost.h"

namespace engine {

class WebHost : public DesktopHost {
public:
    explicit WebHost(Options options) : DesktopHost(std::move(options)) {}
    void OpenURL(const std::string& url) override;
};

} // namespace engine

#pragma once
// The host on a desktop machine. A rewarded video is simulated: it "plays" for a number of
// frames and then reports "1"; closing it early (the window's close control, or Escape)
// reports "0". Banners and native ads are only logged. Web pages open in the desktop browser
// when allowed (http and https only); otherwise they are logged.
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

#include "engine/host/Host.h"

namespace engine {

class DesktopHost : public Host {
public:
    struct Options {
        int videoFrames = 180;           // 3 s at 60 frames a second
        bool openBrowser = false;        // the window frontend turns this on
        std::string platform = "desktop";
        std::string language;            // empty: from the environment's locale
    };

    DesktopHost();
    explicit DesktopHost(Options options, std::unique_ptr<Clock> clock = nullptr);
    ~DesktopHost() override;

    bool IsVideoPlaying() const { return videoFramesLeft > 0; }
    int VideoFramesLeft() const { return videoFramesLeft; }
    int VideoFrames() const { return options.videoFrames; }
    // The player closes the video before it ends; the game hears "0" on the next frame.
    void CloseVideo();

    std::string DeviceLanguage() const override;
    void OpenURL(const std::string& url) override;
    void OpenStorePage(const std::string& id) override;

    // "zh_CN.UTF-8" -> "ChineseSimplified", "fr_FR" -> "French", "C" -> "Unknown", ...
    static std::string LanguageFromLocale(std::string_view locale);
    // Only plain web addresses are handed to the browser.
    static bool IsWebUrl(std::string_view url);
    // A file:// address of an .html page inside the designer-data folder (the shipped
    // privacy policy): the only local pages handed to the browser.
    static bool IsOwnPage(std::string_view url);

protected:
    std::string OnCall(std::string_view method, std::string_view arg) override;
    void OnPump() override;

private:
    void ReapBrowsers();

    Options options;
    int videoFramesLeft = 0;
    std::vector<pid_t> browsers; // spawned openers, reaped as they finish
};

} // namespace engine

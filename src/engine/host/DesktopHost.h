#pragma once
// The host on a desktop machine. A rewarded video is simulated. Without a window its outcome
// follows the ad policy (--ads): complete ("1" once the video's frames have played), fail
// ("0" a moment later), silent (no reply ever) or random (one of those per request, from a
// seeded generator); every reply comes on a later frame. With a window the video is a stand-in
// the window shows over the game: it runs for a few seconds of real time and reports "1",
// or "0" when the player closes it early. That is only for videos the player asked for
// (blackAD false); a blackAD video (the bridge's own, at start-up) only leaves the notice
// strip and is answered "0" a moment later. Banners and native ads are logged and leave a short
// notice the window may show. Web pages open in the desktop browser when allowed (http and
// https only); otherwise they are logged.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

#include "engine/host/Host.h"

namespace engine {

class DesktopHost : public Host {
public:
    enum class AdPolicy { Complete, Fail, Silent, Random };

    struct Options {
        int videoFrames = 180; // 3 s at 60 frames a second
        int failFrames = 30;   // a refused video answers after half a second
        AdPolicy adPolicy = AdPolicy::Complete;
        uint32_t adSeed = 0; // for AdPolicy::Random
        // The window shows the video as a stand-in the player can close; it lasts this long.
        bool standIn = false;
        float standInSeconds = 5.0f;
        float noticeSeconds = 2.0f; // how long a banner or native ad's notice lasts
        bool openBrowser = false;   // the window frontend turns this on
        std::string platform = "desktop";
        std::string language; // empty: from the environment's locale
        std::string policyUrl = "https://finfeast.example/privacy";
        std::string moreGamesUrl = "https://finfeast.example/games";
    };

    // "complete", "fail", "silent", "random"; nullopt for anything else.
    static std::optional<AdPolicy> ParseAdPolicy(std::string_view name);

    DesktopHost();
    explicit DesktopHost(Options options, std::unique_ptr<Clock> clock = nullptr);
    ~DesktopHost() override;

    bool IsVideoPlaying() const { return videoFramesLeft > 0 || standInLeft > 0; }
    int VideoFramesLeft() const { return videoFramesLeft; }
    int VideoFrames() const { return options.videoFrames; }
    // The player closes the video before it ends; the game hears "0" on the next frame.
    void CloseVideo();

    // The stand-in video of a window run: whether one is on show, its seconds left, and the
    // window's clock moving it on (real seconds, whatever the game's time scale). Running out
    // reports "1" on the next frame.
    bool IsStandInShowing() const { return standInLeft > 0; }
    float StandInSecondsLeft() const { return standInLeft; }
    void AdvanceStandIn(float realSeconds);
    // The last banner, native or blackAD video request ("banner", "native", "video"), while
    // its notice lasts (moved on by the same
    // real seconds as the stand-in).
    const std::string& Notice() const { return notice; }
    bool IsNoticeShowing() const { return noticeLeft > 0; }
    const Options& GetOptions() const { return options; }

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

    void StartVideo(std::string_view arg);

    Options options;
    int videoFramesLeft = 0;
    std::string videoReply; // what the simulated video answers when its frames are over
    float standInLeft = 0;
    bool unaskedPending = false; // the "0" due is for a blackAD video of a window run
    std::string notice;
    float noticeLeft = 0;
    uint32_t rngState;
    std::vector<pid_t> browsers; // spawned openers, reaped as they finish
};

} // namespace engine

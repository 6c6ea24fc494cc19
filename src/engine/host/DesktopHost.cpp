/*
 * Answers the game's named host calls without a real ad service: OnCall turns ad requests into
 * countdowns, notices and log lines, and sends page requests through OpenURL. A running video is
 * one of two countdowns, videoFramesLeft moved by OnPump or standInLeft moved by AdvanceStandIn,
 * and the one that runs out queues the reply. OpenURL checks an address before it logs or opens
 * it, and keeps the process ids of the openers it starts until ReapBrowsers collects them.
 */
#include "engine/host/DesktopHost.h"

#include "engine/storage/Resources.h"

#include <filesystem>

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/host/SystemClock.h"

extern char** environ;

namespace engine {
namespace {

struct LanguageCode {
    const char* code;
    const char* name;
};

// Codes are lower case because they are compared with a lowered tag. Chinese is not here:
// LanguageFromLocale settles it by script and region.
constexpr LanguageCode kLanguages[] = {
    {"af", "Afrikaans"},     {"ar", "Arabic"},        {"eu", "Basque"},    {"be", "Belarusian"},
    {"bg", "Bulgarian"},     {"ca", "Catalan"},       {"cs", "Czech"},     {"da", "Danish"},
    {"nl", "Dutch"},         {"en", "English"},       {"et", "Estonian"},  {"fo", "Faroese"},
    {"fi", "Finnish"},       {"fr", "French"},        {"de", "German"},    {"el", "Greek"},
    {"he", "Hebrew"},        {"hu", "Hungarian"},     {"is", "Icelandic"}, {"id", "Indonesian"},
    {"it", "Italian"},       {"ja", "Japanese"},      {"ko", "Korean"},    {"lv", "Latvian"},
    {"lt", "Lithuanian"},    {"nb", "Norwegian"},     {"nn", "Norwegian"}, {"no", "Norwegian"},
    {"pl", "Polish"},        {"pt", "Portuguese"},    {"ro", "Romanian"},  {"ru", "Russian"},
    {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"}, {"sk", "Slovak"},    {"sl", "Slovenian"},
    {"es", "Spanish"},       {"sv", "Swedish"},       {"th", "Thai"},      {"tr", "Turkish"},
    {"uk", "Ukrainian"},     {"vi", "Vietnamese"},    {"hi", "Hindi"},
};

// Changes ASCII letters only, so the result does not depend on the process's C locale as tolower
// would.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string FromEnvironment() {
    // The usual precedence of the locale variables for messages.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        // A variable that is set but empty counts as unset, so an empty LC_ALL with LANG=de_DE
        // gives "de_DE".
        if (v && *v) return v;
    }
    return "";
}

} // namespace

DesktopHost::DesktopHost() : DesktopHost(Options{}) {}

// A null clock means the system clock. The generator state is mixed from options, which is
// declared earlier and so already filled; seed 0 still gives a nonzero state, which xorshift needs
// in order to move.
DesktopHost::DesktopHost(Options opts, std::unique_ptr<Clock> clock)
    : Host(clock ? std::move(clock) : std::make_unique<SystemClock>()), options(std::move(opts)),
      rngState(options.adSeed * 2654435761u + 0x9e3779b9u) {
    // A count of 0 means that no video is running, so OnPump would never send the reply.
    if (options.videoFrames < 1) options.videoFrames = 1;
    if (options.failFrames < 1) options.failFrames = 1;
    // Written as a negated comparison so that NaN is replaced too, along with zero and negative
    // lengths.
    if (!(options.standInSeconds > 0)) options.standInSeconds = 1;
}

std::optional<DesktopHost::AdPolicy> DesktopHost::ParseAdPolicy(std::string_view name) {
    if (name == "complete") return AdPolicy::Complete;
    if (name == "fail") return AdPolicy::Fail;
    if (name == "silent") return AdPolicy::Silent;
    if (name == "random") return AdPolicy::Random;
    return std::nullopt;
}

// Only sets the state that OnPump or AdvanceStandIn later counts down; nothing is answered from
// here. A silent video sets no countdown, so IsVideoPlaying stays false and the next request is
// taken as a new one.
void DesktopHost::StartVideo(std::string_view arg) {
    const std::string flag = "(blackAD " + std::string(arg) + ")";
    if (options.standIn && arg == "true") {
        // A video the bridge asks for by itself (at start-up), not one the player asked for:
        // the window never covers the game for it. It leaves the small strip a banner leaves
        // and is refused on a later frame.
        notice = "video";
        noticeLeft = options.noticeSeconds;
        videoFramesLeft = options.failFrames;
        videoReply = "0";
        // Lets OnCall tell this refusal from a simulated video, so that a request by the player
        // can replace it.
        unaskedPending = true;
        Log::Info("DesktopHost: not showing a video nobody asked for " + flag);
        return;
    }
    if (options.standIn) {
        standInLeft = options.standInSeconds;
        Log::Info("DesktopHost: showing the stand-in video " + flag);
        return;
    }
    AdPolicy policy = options.adPolicy;
    if (policy == AdPolicy::Random) {
        // xorshift32: a fixed sequence per seed, whatever else draws random numbers.
        rngState ^= rngState << 13;
        rngState ^= rngState >> 17;
        rngState ^= rngState << 5;
        // Of the four rolls, 0 and 1 complete, 2 fails and 3 stays silent: a half, a quarter and a
        // quarter.
        const uint32_t roll = rngState % 4;
        policy = roll < 2 ? AdPolicy::Complete : roll == 2 ? AdPolicy::Fail : AdPolicy::Silent;
    }
    switch (policy) {
    case AdPolicy::Complete:
        videoFramesLeft = options.videoFrames;
        videoReply = "1";
        Log::Info("DesktopHost: playing a simulated video " + flag);
        break;
    case AdPolicy::Fail:
        videoFramesLeft = options.failFrames;
        videoReply = "0";
        Log::Info("DesktopHost: the simulated video fails " + flag);
        break;
    case AdPolicy::Silent:
    // Random was already swapped for one of the other three above; the label keeps the switch
    // complete.
    case AdPolicy::Random:
        Log::Info("DesktopHost: the simulated video never answers " + flag);
        break;
    }
}

void DesktopHost::AdvanceStandIn(float realSeconds) {
    if (noticeLeft > 0) noticeLeft -= realSeconds;
    if (standInLeft <= 0) return;
    standInLeft -= realSeconds;
    if (standInLeft <= 0) {
        // The last step usually overshoots: 0.01 s left minus a 0.016 s frame is below zero, and
        // StandInSecondsLeft should not show that.
        standInLeft = 0;
        Log::Info("DesktopHost: the stand-in video ran out");
        Reply("1");
    }
}

DesktopHost::~DesktopHost() {
    // Collects the openers that have finished, without waiting for those still running.
    ReapBrowsers();
}

std::string DesktopHost::LanguageFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier], or the BCP 47 form zh-Hant-TW.
    const auto cut = locale.find_first_of(".@");
    // With neither sign present, cut is npos and the whole string is kept. "zh_TW.UTF-8" becomes
    // "zh_tw", then language "zh" and rest "tw", which gives "ChineseTraditional".
    const std::string tag = Lower(locale.substr(0, cut));
    if (tag.empty() || tag == "c" || tag == "posix") return "Unknown";
    const auto sep = tag.find_first_of("_-");
    const std::string lang = tag.substr(0, sep);
    const std::string rest = sep == std::string::npos ? "" : tag.substr(sep + 1);
    if (lang == "zh") {
        if (rest.empty()) return "Chinese";
        // The script may stand anywhere in the rest, but a region counts only when it is all of
        // it: "zh-Hant-TW" matches by "hant", while "zh-Hans-HK" leaves "hans-hk" and falls
        // through to simplified.
        if (rest.find("hant") != std::string::npos || rest == "tw" || rest == "hk" || rest == "mo")
            return "ChineseTraditional";
        return "ChineseSimplified"; // hans, cn, sg
    }
    for (const auto& l : kLanguages)
        if (lang == l.code) return l.name;
    return "Unknown";
}

bool DesktopHost::IsWebUrl(std::string_view url) {
    const std::string lower = Lower(url.substr(0, 8));
    const bool scheme = lower.rfind("https://", 0) == 0 || lower.rfind("http://", 0) == 0;
    if (!scheme || url.size() > 2048) return false;
    // No spaces or control characters: the address goes to another program as it is.
    return std::none_of(url.begin(), url.end(), [](char c) {
        // Plain char may be signed; without the cast, bytes from 0x80 up would be negative and
        // pass for control characters.
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

std::string DesktopHost::DeviceLanguage() const {
    // The option is read as a locale, not as a language name: "fr" gives "French", but "French"
    // gives "Unknown".
    return LanguageFromLocale(options.language.empty() ? FromEnvironment() : options.language);
}

std::string DesktopHost::OnCall(std::string_view method, std::string_view arg) {
    if (method == kLoadVideo) {
        // One video at a time; a second request while it plays is answered by the same reply.
        // The player's own video replaces the refusal of an unasked one still due: the
        // game forgets the earlier request when it makes a new one.
        if (unaskedPending && arg != "true") {
            // With the count at zero IsVideoPlaying turns false, so the check below lets the new
            // request through.
            videoFramesLeft = 0;
            unaskedPending = false;
        }
        if (IsVideoPlaying()) {
            Log::Info("DesktopHost: a video is already playing");
            return "";
        }
        StartVideo(arg);
        return "";
    }
    if (method == kLoadBanner || method == kLoadNative) {
        // The bridge asks for these every few seconds, rounds included.
        if (Log::Writes(LogLevel::Info))
            Log::Info("DesktopHost: " + std::string(method) + "(" + std::string(arg) + ")");
        notice = method == kLoadBanner ? "banner" : "native";
        noticeLeft = options.noticeSeconds;
        return "";
    }
    if (method == kOpenPolicy || method == kMoreGame) {
        Log::Info("DesktopHost: " + std::string(method) + "()");
        OpenURL(method == kOpenPolicy ? options.policyUrl : options.moreGamesUrl);
        return "";
    }
    if (method == kExitGame) {
        Quit();
        return "";
    }
    if (method == kCurPlatform) return options.platform;
    Log::Warning("DesktopHost: the host has no method \"" + std::string(method) + "\"");
    return "";
}

// Both countdowns are cleared before the reply is queued, so neither OnPump nor AdvanceStandIn can
// answer the same video again. With nothing playing it does nothing.
void DesktopHost::CloseVideo() {
    if (!IsVideoPlaying()) return;
    videoFramesLeft = 0;
    standInLeft = 0;
    unaskedPending = false;
    Log::Info("DesktopHost: the video was closed early");
    Reply("0");
}

void DesktopHost::OnPump() {
    // The reply is queued only on the step from 1 to 0, so once per video; a count already at 0
    // stays there.
    if (videoFramesLeft > 0 && --videoFramesLeft == 0) {
        unaskedPending = false;
        Reply(videoReply);
    }
    if (!browsers.empty()) ReapBrowsers();
}

// Checks the text of the address first and goes to the file system only if that passes. Percent
// signs are refused because the path is used literally here, with no decoding of escapes.
bool DesktopHost::IsOwnPage(std::string_view url) {
    constexpr std::string_view kScheme = "file://";
    if (url.size() > 2048 || Lower(url.substr(0, kScheme.size())) != kScheme) return false;
    const std::string_view path = url.substr(kScheme.size());
    // Plain characters only (the address goes to another program as it is), no way up.
    const bool plain = std::all_of(path.begin(), path.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u > 0x20 && u != 0x7F && c != '%' && c != '`' && c != '$' && c != ';';
    });
    if (!plain || path.empty() || path.front() != '/' ||
        path.find("/../") != std::string_view::npos)
        return false;
    if (path.size() < 5 || Lower(path.substr(path.size() - 5)) != ".html") return false;
    // Only a page shipped in the game's own designer-data folder.
    std::error_code ec;
    const std::filesystem::path root =
        std::filesystem::weakly_canonical(std::filesystem::absolute(Resources::Root(), ec), ec);
    if (ec || root.empty()) return false;
    // Resolves symbolic links, so a link inside the folder is judged by where it leads.
    const std::filesystem::path page = std::filesystem::weakly_canonical(std::string(path), ec);
    if (ec || !std::filesystem::is_regular_file(page, ec)) return false;
    // Compares whole path components, not characters: with the root /data/ui, the page
    // /data/ui-old/a.html stops at "ui-old" and is refused.
    const auto [r, p] = std::mismatch(root.begin(), root.end(), page.begin(), page.end());
    return r == root.end();
}

// Every address passes this check, including the configured ones and those from OpenStorePage.
void DesktopHost::OpenURL(const std::string& url) {
    if (!IsWebUrl(url) && !IsOwnPage(url)) {
        Log::Warning("DesktopHost: not opening \"" + url +
                     "\": only http and https addresses and the game's own pages");
        return;
    }
    if (!options.openBrowser) {
        Log::Info("DesktopHost: open " + url);
        return;
    }
    // The address is one argument of its own: no shell ever sees it.
    std::string program = "xdg-open";
    // argv needs pointers to writable characters, hence the local copies.
    std::string address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (rc != 0) {
        Log::Warning("DesktopHost: cannot start xdg-open for " + url);
        return;
    }
    // Kept so that the child can be waited for; otherwise it would stay a zombie after it ends, as
    // long as the game runs.
    browsers.push_back(pid);
}

void DesktopHost::OpenStorePage(const std::string& id) {
    // The id is appended to the address unescaped, so it may hold only characters that mean
    // nothing special in a query: "com.example.game" passes, "a&b" does not.
    const bool plain = !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '.' || c == '_';
    });
    if (!plain) {
        Log::Warning("DesktopHost: \"" + id + "\" is not a store product id");
        return;
    }
    OpenURL("https://play.google.com/store/apps/details?id=" + id);
}

void DesktopHost::ReapBrowsers() {
    browsers.erase(std::remove_if(browsers.begin(), browsers.end(),
                                  [](pid_t pid) {
                                      int status = 0;
                                      // With WNOHANG, 0 means still running, and the entry stays.
                                      // A pid (ended) or -1 (nothing to wait for) drops it.
                                      return waitpid(pid, &status, WNOHANG) != 0;
                                  }),
                   browsers.end());
}

} // namespace engine

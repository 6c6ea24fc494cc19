#pragma once
// The app around the game: its advertising service, the device's language and clock, web and
// store pages, and quitting. The advertising methods are called by name, as the host app knows
// them; their replies ("1" for a completed rewarded video, "0" for a failed one, or whatever the
// host sends) are queued and reach the receiver (the ad bridge's Video_CallBack) from Pump(),
// which the scene loop calls once at the start of every frame. So a reply always arrives on a
// later frame than the request, never inside it.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/host/Clock.h"

namespace engine {

class Host {
public:
    using Receiver = std::function<void(const std::string&)>;

    // The host app's method names.
    static constexpr std::string_view kLoadVideo = "loadVideo";
    static constexpr std::string_view kLoadBanner = "loadBanner";
    static constexpr std::string_view kLoadNative = "loadNative";
    static constexpr std::string_view kOpenPolicy = "openPolicy";
    static constexpr std::string_view kExitGame = "exitGame";
    static constexpr std::string_view kMoreGame = "moreGame";
    static constexpr std::string_view kCurPlatform = "curPlatform";

    // Starts with the system clock.
    Host();
    explicit Host(std::unique_ptr<Clock> clock);
    virtual ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Calls a host method by name with a text argument ("true"/"false" for the ad requests'
    // blackAD flag). Returns the method's immediate result: "" for methods that have none,
    // the platform name for "curPlatform". Unknown methods are the host's business.
    std::string Call(std::string_view method, std::string_view arg = {});
    void LoadVideo(bool blackAD);
    void LoadBanner(bool blackAD);
    void LoadNative(bool blackAD);
    void OpenPolicy();
    void ExitGame();
    void MoreGame();
    std::string CurPlatform();

    // Who gets the replies. Replies arriving while nobody listens are dropped with a warning.
    void SetReceiver(Receiver receiver);
    bool HasReceiver() const { return static_cast<bool>(receiver); }
    // Starts a new frame: lets the host advance (a simulated video, say), then delivers, in
    // the order they were queued, the replies due by this frame.
    void Pump();
    std::size_t PendingReplies() const { return pending.size(); }
    // Frames started so far (the number of Pump calls).
    std::uint64_t Frame() const { return frame; }

    // The device language by name: "English", "French", "German", "Italian", "Spanish",
    // "Portuguese", "Russian", "Japanese", "Korean", "Thai", "Arabic", "ChineseSimplified",
    // "ChineseTraditional", "Chinese" (no script given), other languages by their English name,
    // "Unknown" when it cannot be told.
    virtual std::string DeviceLanguage() const = 0;

    // Local time as the game sees it: the clock shifted by the time offset.
    DateTime Now() const;
    void SetClock(std::unique_ptr<Clock> clock);
    const Clock& GetClock() const { return *clock; }
    // Shifts Now() (the --time-offset option), for trying real-time timers.
    void SetTimeOffsetMinutes(int minutes) { offsetMinutes = minutes; }
    int TimeOffsetMinutes() const { return offsetMinutes; }

    virtual void OpenURL(const std::string& url) = 0;
    // The platform's app-store page of the product `id`.
    virtual void OpenStorePage(const std::string& id) = 0;

    // The game asks to close; the frontend ends the loop when it sees QuitRequested().
    void Quit();
    bool QuitRequested() const { return quitRequested; }

    // The process-wide host. Until one is installed it is a DesktopHost with defaults (no
    // browser). A scene teardown drops it, so every test starts with a fresh one.
    static Host& Current();
    static Host& SetCurrent(std::unique_ptr<Host> host);
    template <class T, class... Args> static T& Install(Args&&... args) {
        auto host = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *host;
        SetCurrent(std::move(host));
        return ref;
    }

protected:
    virtual std::string OnCall(std::string_view method, std::string_view arg) = 0;
    // Called at the start of every Pump, before replies are delivered.
    virtual void OnPump() {}
    virtual void OnQuit() {}
    // Queues `reply` for the Pump `framesLater` frames after the current one (at least 1).
    void Reply(std::string reply, int framesLater = 1);

private:
    struct Pending {
        std::string reply;
        std::uint64_t due;
    };
    std::unique_ptr<Clock> clock;
    Receiver receiver;
    std::deque<Pending> pending;
    std::vector<std::string> delivering; // reused, so a quiet frame allocates nothing
    std::uint64_t frame = 0;
    int offsetMinutes = 0;
    bool quitRequested = false;
};

} // namespace engine

/*
 * Sends the game's requests to a subclass by method name and brings its replies back on later
 * frames. Reply stamps each answer with the frame it is due; Pump advances the frame, runs OnPump
 * and hands what is due to the receiver. One current host serves the process, and a static reset
 * destroys it.
 */
#include "engine/host/Host.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/SystemClock.h"

namespace engine {
namespace {

// A local static is built on first use, so it is ready whichever file's start-up code asks first.
std::unique_ptr<Host>& CurrentHost() {
    static std::unique_ptr<Host> host;
    return host;
}

const bool g_registered = StaticReset::Register([] { CurrentHost().reset(); });

const char* Flag(bool b) {
    return b ? "true" : "false";
}

} // namespace

Host::Host() : Host(std::make_unique<SystemClock>()) {}

Host::Host(std::unique_ptr<Clock> clock_) : clock(std::move(clock_)) {
    FF_ASSERT(clock != nullptr, "a host needs a clock");
}

Host::~Host() = default;

std::string Host::Call(std::string_view method, std::string_view arg) {
    return OnCall(method, arg);
}

void Host::LoadVideo(bool blackAD) {
    Call(kLoadVideo, Flag(blackAD));
}
void Host::LoadBanner(bool blackAD) {
    Call(kLoadBanner, Flag(blackAD));
}
void Host::LoadNative(bool blackAD) {
    Call(kLoadNative, Flag(blackAD));
}
void Host::OpenPolicy() {
    Call(kOpenPolicy);
}
void Host::ExitGame() {
    Call(kExitGame);
}
void Host::MoreGame() {
    Call(kMoreGame);
}
std::string Host::CurPlatform() {
    return Call(kCurPlatform);
}

void Host::SetReceiver(Receiver r) {
    receiver = std::move(r);
}

void Host::Reply(std::string reply, int framesLater) {
    FF_ASSERT(framesLater >= 1, "a host reply arrives on a later frame");
    // Stored as an absolute frame: one frame later, asked at frame 10, is due at 11.
    pending.push_back({std::move(reply), frame + static_cast<std::uint64_t>(framesLater)});
}

void Host::Pump() {
    // Counted before OnPump, so a reply queued there is due on a later Pump and not in this one.
    ++frame;
    OnPump();
    if (pending.empty()) return;
    // Take out what is due first: a receiver that calls the host again queues for later frames.
    delivering.clear();
    for (auto it = pending.begin(); it != pending.end();) {
        if (it->due <= frame) {
            delivering.push_back(std::move(it->reply));
            // Erasing in place keeps the rest in order, so replies due together arrive as they
            // were queued.
            it = pending.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto& reply : delivering) {
        if (!receiver) {
            Log::Warning("Host: reply \"" + reply + "\" dropped, nobody is listening");
            continue;
        }
        // A copy, so a receiver may replace itself while it runs.
        const Receiver r = receiver;
        r(reply);
    }
    delivering.clear();
}

DateTime Host::Now() const {
    return clock->Now().AddMinutes(offsetMinutes);
}

void Host::SetClock(std::unique_ptr<Clock> c) {
    FF_ASSERT(c != nullptr, "a host needs a clock");
    clock = std::move(c);
}

void Host::Quit() {
    // Set before OnQuit, so an override already sees the request.
    quitRequested = true;
    OnQuit();
}

Host& Host::Current() {
    auto& host = CurrentHost();
    // Made on demand, so the first call after a static reset gets a new desktop host.
    if (!host) host = std::make_unique<DesktopHost>();
    return *host;
}

Host& Host::SetCurrent(std::unique_ptr<Host> host) {
    FF_ASSERT(host != nullptr, "Host::SetCurrent needs a host");
    CurrentHost() = std::move(host);
    return *CurrentHost();
}

} // namespace engine

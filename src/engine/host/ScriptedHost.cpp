/*
 * OnCall records a call, queues at most one scripted reply through the base class, and returns the
 * stored immediate result or an empty string. Replies and results are kept per method name, so a
 * test sets them up before the call they should affect. Moving time swaps in a new standing clock.
 */
#include "engine/host/ScriptedHost.h"

#include "engine/host/ManualClock.h"

namespace engine {

ScriptedHost::ScriptedHost() : Host(std::make_unique<ManualClock>()) {
    results.emplace(std::string(kCurPlatform), "test");
}

std::vector<std::string> ScriptedHost::Methods() const {
    std::vector<std::string> out;
    out.reserve(calls.size());
    for (const auto& c : calls)
        out.push_back(c.method);
    return out;
}

void ScriptedHost::ScriptReply(std::string_view method, std::string reply, int framesLater) {
    auto it = script.find(method);
    if (it == script.end()) it = script.emplace(std::string(method), std::deque<Scripted>{}).first;
    it->second.push_back({std::move(reply), framesLater});
}

void ScriptedHost::SetResult(std::string_view method, std::string result) {
    results.insert_or_assign(std::string(method), std::move(result));
}

void ScriptedHost::SetNow(DateTime t) {
    SetClock(std::make_unique<ManualClock>(t));
}

void ScriptedHost::AdvanceSeconds(std::int64_t seconds) {
    // Reads the clock itself, not Host::Now(), so the time offset is not built into the new clock.
    SetNow(GetClock().Now().AddSeconds(seconds));
}

std::string ScriptedHost::OnCall(std::string_view method, std::string_view arg) {
    calls.push_back({std::string(method), std::string(arg)});
    if (method == kExitGame) Quit();
    // A used-up queue stays in the map, so it is checked for emptiness too.
    if (const auto it = script.find(method); it != script.end() && !it->second.empty()) {
        Scripted next = std::move(it->second.front());
        it->second.pop_front();
        Reply(std::move(next.reply), next.framesLater);
    }
    const auto r = results.find(method);
    return r == results.end() ? std::string() : r->second;
}

} // namespace engine

#pragma once
// The host of tests: records every call in order, answers from a script, and runs on a clock
// that only moves when the test moves it.
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/host/Host.h"

namespace engine {

class ScriptedHost : public Host {
public:
    struct CallRecord {
        std::string method;
        std::string arg;
        bool operator==(const CallRecord&) const = default;
    };

    // Clock standing at 2026-01-01 00:00:00; language "ChineseSimplified"; platform "test".
    ScriptedHost();

    const std::vector<CallRecord>& Calls() const { return calls; }
    std::vector<std::string> Methods() const;
    void ClearCalls() { calls.clear(); }

    // The next call of `method` makes the host send `reply` `framesLater` frames later. Several
    // scripted replies for one method are used in order, one per call.
    void ScriptReply(std::string_view method, std::string reply, int framesLater = 1);
    // A reply nobody asked for, as a real host may send.
    void SendReply(std::string reply, int framesLater = 1) { Reply(std::move(reply), framesLater); }
    // The immediate result of a method (e.g. "curPlatform").
    void SetResult(std::string_view method, std::string result);

    void SetDeviceLanguage(std::string language) { deviceLanguage = std::move(language); }
    // Replace the clock with one standing at `t` / move it.
    void SetNow(DateTime t);
    void AdvanceSeconds(std::int64_t seconds);

    const std::vector<std::string>& OpenedUrls() const { return urls; }
    const std::vector<std::string>& OpenedStorePages() const { return storePages; }

    std::string DeviceLanguage() const override { return deviceLanguage; }
    void OpenURL(const std::string& url) override { urls.push_back(url); }
    void OpenStorePage(const std::string& id) override { storePages.push_back(id); }

protected:
    std::string OnCall(std::string_view method, std::string_view arg) override;

private:
    struct Scripted {
        std::string reply;
        int framesLater;
    };
    std::vector<CallRecord> calls;
    std::map<std::string, std::deque<Scripted>, std::less<>> script;
    std::map<std::string, std::string, std::less<>> results;
    std::vector<std::string> urls;
    std::vector<std::string> storePages;
    std::string deviceLanguage = "ChineseSimplified";
};

} // namespace engine

#pragma once
// One-line log with three levels and a single global switch. Tests can capture lines.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view msg) { Write(LogLevel::Info, msg); }
    static void Warning(std::string_view msg) { Write(LogLevel::Warning, msg); }
    static void Error(std::string_view msg) { Write(LogLevel::Error, msg); }
    static void Write(LogLevel level, std::string_view msg);

    // The global switch: when off, nothing is written or captured.
    static void SetEnabled(bool on);
    static bool IsEnabled();
    // Quiet: information and warnings are dropped, errors still go out (the ad bridge's
    // silence during play; an error is something the player has to know, such as progress
    // that cannot be saved). A new scene starts loud again.
    static void SetQuiet(bool quiet);
    static bool IsQuiet();
    // Whether a line of this level would go out now: callers that build a line on a path
    // that repeats during play ask first instead of allocating for nothing.
    static bool Writes(LogLevel level);

    // Replaces where lines go (default: standard error). Pass nullptr to restore.
    static void SetSink(Sink sink);
};

// Captures log lines while alive; restores the previous sink afterwards.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        LogLevel level;
        std::string text;
    };
    const std::vector<Line>& Lines() const { return lines; }
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    void Clear() { lines.clear(); }

private:
    std::vector<Line> lines;
    bool wasEnabled;
};

} // namespace engine

/*
 * Sends each line that passes two switches to the installed sink or, without one, to standard
 * error. The global switch drops everything, while quiet lets errors through; Writes repeats the
 * test made in Write, so the two must change together. LogCapture installs a sink that copies
 * lines into its own list until it is destroyed.
 */
#include "engine/core/Log.h"

#include <cstdio>

#include "engine/core/StaticReset.h"

namespace engine {
namespace {
bool g_enabled = true;
bool g_quiet = false;
Log::Sink g_sink;
LogCapture* g_capture = nullptr;

const char* LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

// The ad bridge quiets logging during play; a new scene starts with it on again.
const bool g_registered = StaticReset::Register([] {
    g_enabled = true;
    g_quiet = false;
});
} // namespace

void Log::Write(LogLevel level, std::string_view msg) {
    if (!g_enabled || (g_quiet && level != LogLevel::Error)) return;
    if (g_sink) {
        g_sink(level, msg);
        return;
    }
    // A string_view need not end in a null, so its length is passed as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(msg.size()), msg.data());
}

void Log::SetEnabled(bool on) {
    g_enabled = on;
}
bool Log::IsEnabled() {
    return g_enabled;
}
void Log::SetQuiet(bool quiet) {
    g_quiet = quiet;
}
bool Log::IsQuiet() {
    return g_quiet;
}
bool Log::Writes(LogLevel level) {
    return g_enabled && (!g_quiet || level == LogLevel::Error);
}
void Log::SetSink(Sink sink) {
    g_sink = std::move(sink);
}

LogCapture::LogCapture() : wasEnabled(Log::IsEnabled()) {
    // Quiet is not touched: while it is on, only errors are captured.
    Log::SetEnabled(true);
    // The text is copied because the view may not outlive the call.
    Log::SetSink([this](LogLevel level, std::string_view msg) {
        lines.push_back({level, std::string(msg)});
    });
    g_capture = this;
}

LogCapture::~LogCapture() {
    Log::SetSink(nullptr);
    Log::SetEnabled(wasEnabled);
    g_capture = nullptr;
}

bool LogCapture::Contains(std::string_view text) const {
    for (const auto& l : lines)
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    for (const auto& l : lines)
        if (l.level == level && l.text.find(text) != std::string::npos) return true;
    return false;
}

} // namespace engine

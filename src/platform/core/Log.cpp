/*
 * Sends each log line through one function, which drops it when logging is off, hands it to the
 * installed sink, or else prints it to stderr. The switch and the sink are shared by the whole
 * process, and a capture works by taking over both while it lives.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <utility>

namespace holdout {
namespace {

bool gEnabled = true;
Log::Sink gSink;

void write(LogLevel level, std::string_view line) {
    if (!gEnabled) return;
    if (gSink) {
        gSink(level, line);
        return;
    }
    const char* prefix = level == LogLevel::Warning ? "warning: " : "";
    // A string_view need not end in a zero byte, so the length is passed along.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
}

} // namespace

void Log::debug(std::string_view line) { write(LogLevel::Debug, line); }
void Log::warning(std::string_view line) { write(LogLevel::Warning, line); }
void Log::setEnabled(bool on) { gEnabled = on; }
bool Log::enabled() { return gEnabled; }
void Log::setSink(Sink sink) { gSink = std::move(sink); }

LogCapture::LogCapture() : wasEnabled_(Log::enabled()) {
    Log::setEnabled(true);
    Log::setSink([this](LogLevel level, std::string_view text) { lines_.push_back({level, std::string(text)}); });
}

LogCapture::~LogCapture() {
    // The sink holds a pointer to this object, so it must go before the object does.
    Log::setSink({});
    Log::setEnabled(wasEnabled_);
}

bool LogCapture::contains(std::string_view text) const { return count(text) > 0; }

bool LogCapture::contains(LogLevel level, std::string_view text) const {
    for (const auto& line : lines_)
        if (line.level == level && line.text == text) return true;
    return false;
}

// Counts whole-line matches, not substrings.
int LogCapture::count(std::string_view text) const {
    int n = 0;
    for (const auto& line : lines_)
        if (line.text == text) ++n;
    return n;
}

} // namespace holdout

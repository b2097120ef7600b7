#pragma once
// Plain-text logging at two levels with one global on/off switch.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace holdout {

enum class LogLevel { Debug, Warning };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void debug(std::string_view line);
    static void warning(std::string_view line);

    // When off, lines are dropped before they reach the sink.
    static void setEnabled(bool on);
    static bool enabled();

    // Replaces where lines go (stderr by default); an empty sink restores the default.
    static void setSink(Sink sink);
};

// Collects every line written while it lives, for tests; restores the previous sink after.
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
    const std::vector<Line>& lines() const { return lines_; }
    bool contains(std::string_view text) const;
    bool contains(LogLevel level, std::string_view text) const;
    int count(std::string_view text) const;
    void clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
    bool wasEnabled_;
};

} // namespace holdout

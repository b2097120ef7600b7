#pragma once
// SIGINT and SIGTERM ask the program to stop: the frame loop looks at stopRequested() once a frame
// and ends the run the ordinary way. A frame that holds the main thread longer than the grace
// period after the signal (a scene load, say) does not keep the program alive: the signal's own
// default action then ends it, as a second signal does at once. Saves are written whole or not at
// all, so ending mid-frame loses no more than a kill would.
#include <chrono>

namespace holdout {

class StopSignals {
public:
    static constexpr std::chrono::milliseconds kGrace{500};

    // Installs the handlers; one at a time.
    StopSignals();
    // Puts the default actions back.
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // Whether a signal has asked the program to stop.
    static bool stopRequested();
};

} // namespace holdout

#pragma once
// The game asking the program to end (the main menu's Quit). The program registers this
// service and ends its frame loop, after the frame that asked, once asked() is true; an engine
// that never registers it (a test) has nobody to ask, and callers use findService for that.
#include "platform/core/Service.h"

namespace holdout {

class ExitRequest : public Service {
public:
    explicit ExitRequest(Engine&) {}
    // Asks the program to end after this frame.
    void ask() { asked_ = true; }
    bool asked() const { return asked_; }

private:
    bool asked_ = false;
};

} // namespace holdout

#pragma once
// The opening scene's set-up: load the save (or its first-start defaults) and write it back.
#include "platform/core/Component.h"

namespace holdout {

struct StartScene : Behaviour<StartScene> {
    void start() override;
};

} // namespace holdout

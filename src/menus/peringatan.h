#pragma once
// The close button of the main menu's warning panel.
#include "platform/core/Component.h"

namespace holdout {

struct peringatan : Behaviour<peringatan> {
    ObjectRef objperingatn;

    void declareReferences(ReferenceList& refs) const override { refs.require("objperingatn", objperingatn); }
    void matikanperingatan();
    bool receiveMessage(std::string_view name, const MessageArg& arg) override;
};

} // namespace holdout

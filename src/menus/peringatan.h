#pragma once
// The close button of the main menu's warning panel.
#include "platform/core/Component.h"

namespace holdout {

struct peringatan : Behaviour<peringatan> {
    ObjectRef objperingatn;

    void matikanperingatan();
    bool receiveMessage(std::string_view name, const MessageArg& arg) override;
    void declareOperations(OperationList& ops) const override;
};

} // namespace holdout

#pragma once
// The close button of the main menu's warning panel.
#include "platform/core/Component.h"
#include "platform/core/Message.h"

#include <span>

namespace holdout {

struct peringatan : ComponentOf<peringatan> { // warning
    ObjectRef objperingatn; // the warning panel object

    void declareReferences(ReferenceList& refs) const override { refs.require("objperingatn", objperingatn); }
    void matikanperingatan(); // switch the warning off: hides the panel
    bool receiveMessage(std::string_view name, const MessageArg& arg) override;
    void declareOperations(OperationList& ops) const override;
    // The operations it answers by name: one table both declares and answers them.
    static std::span<const OperationEntry<peringatan>> operations();
};

} // namespace holdout

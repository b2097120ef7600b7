/*
 * Hides the warning panel when the named operation arrives as a message; the single table in
 * operations() feeds both the declaration and the answer, so a new operation needs only a new
 * entry there.
 */
#include "menus/peringatan.h"

#include "platform/core/SceneObject.h"

#include <array>

namespace holdout {

void peringatan::matikanperingatan() {
    if (SceneObject* o = objperingatn.get()) o->setActive(false);
}

std::span<const OperationEntry<peringatan>> peringatan::operations() {
    static constexpr std::array<OperationEntry<peringatan>, 1> table{{
        {"matikanperingatan", ArgKind::None, [](peringatan& self, const MessageArg&) { self.matikanperingatan(); }},
    }};
    return table;
}

void peringatan::declareOperations(OperationList& ops) const { declareFrom(operations(), ops); }

bool peringatan::receiveMessage(std::string_view name, const MessageArg& arg) { return answerFrom(operations(), *this, name, arg); }

} // namespace holdout

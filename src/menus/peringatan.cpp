#include "menus/peringatan.h"

#include "platform/core/SceneObject.h"

namespace holdout {

void peringatan::matikanperingatan() {
    if (SceneObject* o = objperingatn.get()) o->setActive(false);
}

bool peringatan::receiveMessage(std::string_view name, const MessageArg&) {
    if (name != "matikanperingatan") return false;
    matikanperingatan();
    return true;
}

void peringatan::declareOperations(OperationList& ops) const { ops.add("matikanperingatan"); }

} // namespace holdout

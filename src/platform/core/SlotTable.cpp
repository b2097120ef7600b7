#include "platform/core/SlotTable.h"

namespace holdout {

uint32_t nextSlotGeneration() {
    static uint32_t counter = 0; // the engine runs on one thread
    if (++counter == 0) ++counter;
    return counter;
}

} // namespace holdout

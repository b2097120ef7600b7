// Fuzzes the scene-data reader with the town's own templates: whatever the text, it is read whole
// or refused with one message (fuzz/DataFileCheck.h). Seeded from assets/scenes/town.json and
// pieces of it (scripts/fuzz.sh).
#include "DataFileCheck.h"

#include "content/SceneTemplates.h"
#include "content/Zones.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const auto templates = holdout::townTemplates(holdout::fitPlaceholderZone);
    holdout::fuzz::readAndCheck(data, size, "scenes/town.json", *templates);
    return 0;
}

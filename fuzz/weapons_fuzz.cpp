// Fuzzes the weapons file's reading with the guns' own templates: whatever the text, it is read
// whole or refused with one message (fuzz/DataFileCheck.h). Seeded from assets/weapons.json
// (scripts/fuzz.sh).
#include "DataFileCheck.h"

#include "content/Firearms.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const auto templates = holdout::firearmTemplates();
    holdout::fuzz::readAndCheck(data, size, holdout::kFirearmFile, *templates);
    return 0;
}

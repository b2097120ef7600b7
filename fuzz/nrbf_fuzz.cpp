// Fuzzes the save-file reader with libFuzzer. It must never crash, read out of bounds or
// allocate without bound on any input, and whatever it accepts must survive being written
// back and read again unchanged.
#include "state/PlayerdataStream.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using holdout::PlayerdataStream;
    const auto record = PlayerdataStream::read(std::span(data, size));
    if (!record) return 0;
    const auto written = PlayerdataStream::write(*record);
    const auto again = PlayerdataStream::read(written);
    if (!again || PlayerdataStream::write(*again) != written) __builtin_trap();
    return 0;
}

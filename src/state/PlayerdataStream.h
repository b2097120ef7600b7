#pragma once
// The save file's bytes: an MS-NRBF record stream (the published binary format for object
// graphs) that holds exactly one object, a `playerdata`, as .NET's BinaryFormatter writes it.
#include "state/playerdata.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace holdout {

class PlayerdataStream {
public:
    // The module that declares the record, as the library record names it. Readers do not
    // compare it.
    static constexpr std::string_view libraryName = "Holdout, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
    static constexpr std::string_view className = "playerdata";
    // Real saves are under a kilobyte; anything far larger is not ours and is not read whole.
    static constexpr size_t maxSize = 64 * 1024;

    // Header, library record, class record with the 39 members in declared order, their
    // values, message end.
    static std::vector<uint8_t> write(const playerdata& record);

    // Reads a stream from outside: any library records, members in any order, assigned by
    // name. None for anything that is not a whole, well-formed stream of one `playerdata` with
    // every member present in its declared primitive type.
    static std::optional<playerdata> read(std::span<const uint8_t> bytes);
};

} // namespace holdout

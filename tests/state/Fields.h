#pragma once
// The tests' own list of the fields of the global state and of the save record, written out
// independently of the game's tables, with helpers to fill and compare them.
#include "state/nilaiplayer.h"
#include "state/playerdata.h"

#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace holdout::test {

template <class Record>
using FieldOf = std::variant<int32_t Record::*, float Record::*, bool Record::*>;

struct StateField {
    std::string_view name;
    FieldOf<NilaiPlayer> field;
    bool saved;
};

struct RecordMember {
    std::string_view name;
    FieldOf<playerdata> field;
    uint8_t primitiveType; // 8 Int32, 11 Single, 1 Boolean
    bool fromBridge;       // copied from the storage bridge, else always written as 0/false
};

extern const std::array<StateField, 42> kStateFields;
extern const std::array<RecordMember, 39> kRecordMembers;

// The range the game's rules let each saved number reach, as these tests read the rules; flags
// have none, and weaponnow is checked by its readers.
struct SavedRange {
    std::string_view name;
    double low;
    double high;
};
extern const std::array<SavedRange, 20> kSavedRanges;
// The record's member of that name.
const RecordMember& recordMember(std::string_view name);
// The record as play goes on with it after a load: every saved number at the nearest end of its
// range (not a number: the low end).
playerdata asLoaded(playerdata r);

// A value pattern per field: `salt` varies them so that every flag is true in one pattern and
// false in another, and ints and floats are distinct and partly negative.
template <class Record>
void fillPattern(Record& r, const FieldOf<Record>& field, size_t index, int salt) {
    const int i = static_cast<int>(index);
    if (auto* p = std::get_if<int32_t Record::*>(&field)) r.**p = (i + 1) * 1000 * (i % 2 ? -salt : salt) - i;
    else if (auto* f = std::get_if<float Record::*>(&field)) r.**f = (i % 2 ? -1.f : 1.f) * (salt + i * 0.25f + 0.125f);
    else r.*std::get<bool Record::*>(field) = (i + salt) % 2 == 0;
}

// The field's value as bits, so that -0 and 0 differ and comparisons are exact.
template <class Record>
uint32_t bitsOf(const Record& r, const FieldOf<Record>& field) {
    if (auto* p = std::get_if<int32_t Record::*>(&field)) return static_cast<uint32_t>(r.**p);
    if (auto* f = std::get_if<float Record::*>(&field)) return std::bit_cast<uint32_t>(r.**f);
    return r.*std::get<bool Record::*>(field) ? 1u : 0u;
}

void fillState(NilaiPlayer& s, int salt);
void fillRecord(playerdata& r, int salt);
// Extremes: INT_MIN/INT_MAX, signed zero, subnormals, the largest and smallest normal floats,
// infinities, every flag set; the first float (health in both) is negative.
void fillStateExtremes(NilaiPlayer& s);
playerdata extremeRecord();

// Empty when every member matches bit for bit; else the names that differ.
std::string recordDifferences(const playerdata& a, const playerdata& b);

} // namespace holdout::test

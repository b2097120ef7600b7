/*
 * Ties field names to pointers to members, so that filling, clamping and comparing are loops over
 * tables instead of code per field. The fill functions walk a table by index, and the index
 * decides the value a field gets. asLoaded joins the ranges to the record's members by name, and
 * recordDifferences compares members by their bits. A new field needs its row here and the array
 * size raised, both in this definition and in the header's declaration.
 */
#include "Fields.h"

#include <bit>
#include <cmath>
#include <stdexcept>
#include <limits>

namespace holdout::test {

using N = NilaiPlayer;
using P = playerdata;

// A row's position feeds fillPattern, so moving a row changes test values. Too many rows do not
// compile, but too few leave trailing entries with an empty name and a null member pointer, which
// the loops would then dereference.
const std::array<StateField, 42> kStateFields{{
    {"hari", &N::hari, false},
    {"jam", &N::jam, true},
    {"daysurvive", &N::daysurvive, true},
    {"jumlahmedkit", &N::jumlahmedkit, true},
    {"healAmmount", &N::healAmmount, true},
    {"zombieroaming", &N::zombieroaming, true},
    {"batasmobspawn", &N::batasmobspawn, true},
    {"killcount", &N::killcount, true},
    {"point", &N::point, true},
    {"jumlahpelururifle", &N::jumlahpelururifle, true},
    {"jumlahpelurushotgun", &N::jumlahpelurushotgun, true},
    {"maxholdrifle", &N::maxholdrifle, true},
    {"maxholdshotgun", &N::maxholdshotgun, true},
    {"weaponnow", &N::weaponnow, true},
    {"health", &N::health, true},
    {"maxcastingloottime", &N::maxcastingloottime, true},
    {"maxhealtime", &N::maxhealtime, true},
    {"areadengarzombie", &N::areadengarzombie, true},
    {"inputanx", &N::inputanx, false},
    {"inputany", &N::inputany, false},
    {"sudahperingatan", &N::sudahperingatan, false},
    {"dekatloot", &N::dekatloot, false},
    {"lanjutan", &N::lanjutan, true},
    {"adaambilmakanan", &N::adaambilmakanan, false},
    {"lose", &N::lose, false},
    {"dapatrifle", &N::dapatrifle, true},
    {"dapatshotgun", &N::dapatshotgun, true},
    {"suaratembak", &N::suaratembak, false},
    {"infiniteammo", &N::infiniteammo, false},
    {"sudahprep", &N::sudahprep, false},
    {"lagitembak", &N::lagitembak, false},
    {"dapatsniper", &N::dapatsniper, true},
    {"jumlahpelurusniper", &N::jumlahpelurusniper, true},
    {"maxholdsniper", &N::maxholdsniper, true},
    {"killcountharian", &N::killcountharian, false},
    {"mwammonow", &N::mwammonow, true},
    {"mwammocarrynow", &N::mwammocarrynow, true},
    {"lagibidik", &N::lagibidik, false},
    {"testing", &N::testing, false},
    {"ambilkuncipln", &N::ambilkuncipln, true},
    {"berhasilpln", &N::berhasilpln, true},
    {"lighteffect", &N::lighteffect, true},
}};

// membersOf emits the members in this order, so it is also the order in the streams built from it.
// The type number must agree with the field's C++ type, because it decides how many bytes are
// written: one for type 1, four for 8 and 11.
const std::array<RecordMember, 39> kRecordMembers{{
    {"hari", &P::hari, 8, false},
    {"jam", &P::jam, 8, true},
    {"daysurvive", &P::daysurvive, 8, true},
    {"jumlahmedkit", &P::jumlahmedkit, 8, true},
    {"healAmmount", &P::healAmmount, 8, true},
    {"zombieroaming", &P::zombieroaming, 8, true},
    {"batasmobspawn", &P::batasmobspawn, 8, true},
    {"killcount", &P::killcount, 8, true},
    {"point", &P::point, 8, true},
    {"jumlahpelururifle", &P::jumlahpelururifle, 8, true},
    {"jumlahpelurushotgun", &P::jumlahpelurushotgun, 8, true},
    {"maxholdrifle", &P::maxholdrifle, 8, true},
    {"maxholdshotgun", &P::maxholdshotgun, 8, true},
    {"health", &P::health, 11, true},
    {"maxcastingloottime", &P::maxcastingloottime, 11, true},
    {"maxhealtime", &P::maxhealtime, 11, true},
    {"areadengarzombie", &P::areadengarzombie, 11, true},
    {"inputanx", &P::inputanx, 11, false},
    {"inputany", &P::inputany, 11, false},
    {"dekatloot", &P::dekatloot, 1, false},
    {"dekatpintumarkas", &P::dekatpintumarkas, 1, false},
    {"lanjutan", &P::lanjutan, 1, true},
    {"adaambilmakanan", &P::adaambilmakanan, 1, false},
    {"lose", &P::lose, 1, false},
    {"dapatrifle", &P::dapatrifle, 1, true},
    {"dapatshotgun", &P::dapatshotgun, 1, true},
    {"suaratembak", &P::suaratembak, 1, false},
    {"infiniteammo", &P::infiniteammo, 1, false},
    {"sudahprep", &P::sudahprep, 1, false},
    {"lagitembak", &P::lagitembak, 1, false},
    {"weaponnow", &P::weaponnow, 8, true},
    {"dapatsniper", &P::dapatsniper, 1, true},
    {"jumlahpelurusniper", &P::jumlahpelurusniper, 8, true},
    {"maxholdsniper", &P::maxholdsniper, 8, true},
    {"mwammonow", &P::mwammonow, 8, true},
    {"mwammocarrynow", &P::mwammocarrynow, 8, true},
    {"ambilkuncipln", &P::ambilkuncipln, 1, true},
    {"berhasilpln", &P::berhasilpln, 1, true},
    {"lighteffect", &P::lighteffect, 1, true},
}};

// Equal ends pin a value: healAmmount comes out as 13 whatever was stored. The bounds of int
// fields are whole numbers that fit an int32_t, which the cast in asLoaded relies on.
const std::array<SavedRange, 20> kSavedRanges{{
    {"jam", 1, 3},
    {"daysurvive", 0, 1e9},
    {"jumlahmedkit", 0, 6},
    {"healAmmount", 13, 13},
    {"zombieroaming", 0, 100},
    {"batasmobspawn", 0, 30},
    {"killcount", 0, 1e9},
    {"point", 0, 1e9},
    {"jumlahpelururifle", 0, 10499},
    {"jumlahpelurushotgun", 0, 10499},
    {"maxholdrifle", 300, 300},
    {"maxholdshotgun", 80, 80},
    {"health", -9, 100},
    {"maxcastingloottime", 0.1f, 60},
    {"maxhealtime", 0.1f, 60},
    {"areadengarzombie", 0, 500},
    {"jumlahpelurusniper", 0, 10499},
    {"maxholdsniper", 30, 30},
    {"mwammonow", 0, 0},
    {"mwammocarrynow", 0, 0},
}};

// An unknown name throws, so a misspelt range fails the test instead of being passed over. The
// reference points into the constant table and stays valid.
const RecordMember& recordMember(std::string_view name) {
    for (const RecordMember& m : kRecordMembers)
        if (m.name == name) return m;
    throw std::out_of_range(std::string(name));
}

// Works on its own copy, so the caller's record keeps the stored values. A jam of -2001 becomes 1,
// while a health of -4.375 stays, being within -9 to 100. Members without a range, such as hari,
// weaponnow and the flags, pass through unchanged.
playerdata asLoaded(playerdata r) {
    for (const SavedRange& range : kSavedRanges) {
        const FieldOf<playerdata>& field = recordMember(range.name).field;
        if (auto* p = std::get_if<int32_t playerdata::*>(&field)) {
            // A double holds every int32_t exactly, so even INT_MAX is compared without rounding.
            const double v = r.**p;
            r.**p = static_cast<int32_t>(v < range.low ? range.low : v > range.high ? range.high : v);
        } else if (auto* f = std::get_if<float playerdata::*>(&field)) {
            const float v = r.**f;
            // Not-a-number compares false with both bounds and would slip through without the
            // explicit test. Infinities need none: they compare as beyond an end.
            if (std::isnan(v) || v < range.low) r.**f = static_cast<float>(range.low);
            else if (v > range.high) r.**f = static_cast<float>(range.high);
        }
    }
    return r;
}

// With salt 1, jam at index 1 gets 2 * 1000 * -1 - 1 = -2001.
void fillState(NilaiPlayer& s, int salt) {
    for (size_t i = 0; i < kStateFields.size(); ++i) fillPattern(s, kStateFields[i].field, i, salt);
}

// The same salt does not give the same values as fillState, because the tables order fields
// differently. With salt 1, health is -4.375 here (index 13) but 4.625 there (index 14).
void fillRecord(playerdata& r, int salt) {
    for (size_t i = 0; i < kRecordMembers.size(); ++i) fillPattern(r, kRecordMembers[i].field, i, salt);
}

namespace {

// Ints and floats are dealt from their lists by separate counters, so the first float in a table
// gets -37.5 however many ints precede it. A list starts over when it runs out: in the record,
// hari gets INT_MIN, and so does killcount, the eighth int.
template <class Record, class Table>
void fillExtremes(Record& r, const Table& table) {
    using I = std::numeric_limits<int32_t>;
    using F = std::numeric_limits<float>;
    const int32_t ints[] = {I::min(), I::max(), -1, 0, 1, I::min() + 1, I::max() - 1};
    const float floats[] = {-37.5f, -0.f, F::denorm_min(), -F::max(), F::infinity(), F::min(), -F::infinity(), F::max()};
    size_t nextInt = 0, nextFloat = 0;
    for (const auto& entry : table) {
        if (auto* p = std::get_if<int32_t Record::*>(&entry.field)) r.**p = ints[nextInt++ % std::size(ints)];
        else if (auto* f = std::get_if<float Record::*>(&entry.field)) r.**f = floats[nextFloat++ % std::size(floats)];
        else r.*std::get<bool Record::*>(entry.field) = true;
    }
}

} // namespace

void fillStateExtremes(NilaiPlayer& s) { fillExtremes(s, kStateFields); }

playerdata extremeRecord() {
    playerdata r;
    fillExtremes(r, kRecordMembers);
    return r;
}

// Names come in table order, as in "jam, health", so a failed comparison with "" prints the
// culprits. Comparing bits also lets two identical not-a-number values match, which == would not.
std::string recordDifferences(const playerdata& a, const playerdata& b) {
    std::string out;
    for (const RecordMember& m : kRecordMembers)
        if (bitsOf(a, m.field) != bitsOf(b, m.field)) out += std::string(out.empty() ? "" : ", ") + std::string(m.name);
    return out;
}

} // namespace holdout::test

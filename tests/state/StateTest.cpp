/*
 * Checks how the state gets its starting values. One test fills the global state with a pattern
 * and expects the reset to return each listed field to zero bits and to clear the loaded mark. The
 * other compares the first-start defaults with a table keyed by field name. Both walk
 * kStateFields.
 */
#include "Fields.h"
#include "state/nilaiplayer.h"

#include <gtest/gtest.h>

#include <map>

using namespace holdout;
using namespace holdout::test;

namespace {

// The first-start values, by field name.
const std::map<std::string_view, double> kFirstStart{
    {"jam", 1}, {"daysurvive", 0}, {"jumlahmedkit", 0}, {"healAmmount", 13}, {"zombieroaming", 10},
    {"batasmobspawn", 5}, {"killcount", 0}, {"point", 0}, {"jumlahpelururifle", 300}, {"jumlahpelurushotgun", 80},
    {"maxholdrifle", 300}, {"maxholdshotgun", 80}, {"weaponnow", 0}, {"health", 100}, {"maxcastingloottime", 4},
    {"maxhealtime", 6}, {"areadengarzombie", 20}, {"lanjutan", 0}, {"dapatrifle", 0}, {"dapatshotgun", 0},
    {"dapatsniper", 0}, {"jumlahpelurusniper", 30}, {"maxholdsniper", 30}, {"mwammonow", 0}, {"mwammocarrynow", 0},
    {"ambilkuncipln", 0}, {"berhasilpln", 0}, {"lighteffect", 0},
};

// Widens the three field types to double so that one table can hold them all. An int32_t or float
// converts exactly, so the comparison needs no tolerance.
double valueOf(const NilaiPlayer& s, const FieldOf<NilaiPlayer>& field) {
    if (auto* p = std::get_if<int32_t NilaiPlayer::*>(&field)) return s.**p;
    if (auto* f = std::get_if<float NilaiPlayer::*>(&field)) return s.**f;
    return s.*std::get<bool NilaiPlayer::*>(field) ? 1 : 0;
}

} // namespace

TEST(GlobalState, ResetGivesTheZerosOfProcessStart) {
    fillState(nilaiplayer, 1);
    markLoadedThisLaunch();
    resetNilaiPlayer();
    for (const StateField& f : kStateFields) EXPECT_EQ(bitsOf(nilaiplayer, f.field), 0u) << f.name;
    EXPECT_FALSE(loadedThisLaunch());
}

TEST(GlobalState, FirstStartDefaultsAssignTheSavedFieldsOnly) {
    ASSERT_EQ(kFirstStart.size(), 28u);
    // The second pattern makes it unlikely that an overwritten unsaved field passes because the
    // new value happens to equal the old one.
    for (const int salt : {1, 2}) {
        NilaiPlayer before;
        fillState(before, salt);
        NilaiPlayer s = before;
        applyFirstStartDefaults(s);
        for (const StateField& f : kStateFields) {
            if (f.saved) {
                // at() throws for a saved field that has no entry in the table, so such a field
                // fails the test.
                EXPECT_EQ(valueOf(s, f.field), kFirstStart.at(f.name)) << f.name;
            } else {
                EXPECT_EQ(bitsOf(s, f.field), bitsOf(before, f.field)) << f.name << " is not saved and must stay";
            }
        }
    }
}

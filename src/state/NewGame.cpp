/*
 * Puts the player's state back to a new game in two steps that share the figures in kNewGame.
 * applyNewGame clears `lanjutan`, which lets the next applyFirstDayOfNewGame act. That call sets
 * the flag again, so repeated calls change nothing until it is cleared.
 */
#include "state/NewGame.h"

namespace holdout {
namespace {

// A new game, field by field.
struct NewGameValues {
    int32_t hari = 1;               // day number
    int32_t jam = 1;                // morning
    int32_t daysurvive = 0;
    int32_t jumlahmedkit = 0;
    int32_t zombieroaming = 10;     // roaming zombies a day
    int32_t killcount = 0;
    int32_t point = 0;
    int32_t batasmobspawn = 5;      // zombies per ambush point
    int32_t jumlahpelururifle = 255;
    int32_t jumlahpelurushotgun = 80;
    int32_t jumlahpelurusniper = 30;
    int32_t weaponnow = 3;          // no main weapon
    float health = 100.f;
};
constexpr NewGameValues kNewGame;

} // namespace

// Fields are copied one by one: a figure added to NewGameValues has no effect until it is assigned
// here too.
void applyNewGame(NilaiPlayer& state) {
    state.lanjutan = false;
    state.hari = kNewGame.hari;
    state.jam = kNewGame.jam;
    state.daysurvive = kNewGame.daysurvive;
    state.jumlahmedkit = kNewGame.jumlahmedkit;
    state.zombieroaming = kNewGame.zombieroaming;
    state.killcount = kNewGame.killcount;
    state.point = kNewGame.point;
    state.batasmobspawn = kNewGame.batasmobspawn;
    state.jumlahpelururifle = kNewGame.jumlahpelururifle;
    state.jumlahpelurushotgun = kNewGame.jumlahpelurushotgun;
    state.jumlahpelurusniper = kNewGame.jumlahpelurusniper;
    state.weaponnow = kNewGame.weaponnow;
    state.health = kNewGame.health;
    state.ambilkuncipln = false;
    state.berhasilpln = false;
    state.dapatrifle = false;
    state.dapatshotgun = false;
    state.dapatsniper = false;
}

// Leaves `hari`, `point`, the rounds, `weaponnow` and the quest and weapon flags as they are, so
// changes made to them since applyNewGame are kept.
void applyFirstDayOfNewGame(NilaiPlayer& state) {
    if (state.lanjutan) return;
    state.killcount = kNewGame.killcount;
    state.zombieroaming = kNewGame.zombieroaming;
    state.jumlahmedkit = kNewGame.jumlahmedkit;
    state.jam = kNewGame.jam;
    state.daysurvive = kNewGame.daysurvive;
    state.health = kNewGame.health;
    state.lanjutan = true;
    state.batasmobspawn = kNewGame.batasmobspawn;
}

} // namespace holdout

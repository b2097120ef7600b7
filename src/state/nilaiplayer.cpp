#include "state/nilaiplayer.h"

namespace holdout {
namespace {

bool gLoadedThisLaunch = false;

} // namespace

void applyFirstStartDefaults(NilaiPlayer& state) {
    state.jam = 1;
    state.daysurvive = 0;
    state.jumlahmedkit = 0;
    state.healAmmount = 13;
    state.zombieroaming = 10;
    state.batasmobspawn = 5;
    state.killcount = 0;
    state.point = 0;
    state.jumlahpelururifle = 300;
    state.jumlahpelurushotgun = 80;
    state.maxholdrifle = 300;
    state.maxholdshotgun = 80;
    state.weaponnow = 0;
    state.health = 100.f;
    state.maxcastingloottime = 4.f;
    state.maxhealtime = 6.f;
    state.areadengarzombie = 20.f;
    state.lanjutan = false;
    state.dapatrifle = false;
    state.dapatshotgun = false;
    state.dapatsniper = false;
    state.jumlahpelurusniper = 30;
    state.maxholdsniper = 30;
    state.mwammonow = 0;
    state.mwammocarrynow = 0;
    state.ambilkuncipln = false;
    state.berhasilpln = false;
    state.lighteffect = false;
}

bool loadedThisLaunch() { return gLoadedThisLaunch; }

void markLoadedThisLaunch() { gLoadedThisLaunch = true; }

void resetNilaiPlayer() {
    nilaiplayer = NilaiPlayer{};
    gLoadedThisLaunch = false;
}

} // namespace holdout

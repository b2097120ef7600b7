#pragma once
// The 28 values a save carries. The global state, the storage bridge and the save record all
// name them alike, so one list serves every copy between them. Each is glossed in nilaiplayer.h.

namespace holdout {

template <class From, class To>
void copySavedFields(const From& from, To& to) {
    to.jam = from.jam;
    to.daysurvive = from.daysurvive;
    to.jumlahmedkit = from.jumlahmedkit;
    to.healAmmount = from.healAmmount;
    to.zombieroaming = from.zombieroaming;
    to.batasmobspawn = from.batasmobspawn;
    to.killcount = from.killcount;
    to.point = from.point;
    to.jumlahpelururifle = from.jumlahpelururifle;
    to.jumlahpelurushotgun = from.jumlahpelurushotgun;
    to.maxholdrifle = from.maxholdrifle;
    to.maxholdshotgun = from.maxholdshotgun;
    to.health = from.health;
    to.maxcastingloottime = from.maxcastingloottime;
    to.maxhealtime = from.maxhealtime;
    to.areadengarzombie = from.areadengarzombie;
    to.lanjutan = from.lanjutan;
    to.dapatrifle = from.dapatrifle;
    to.dapatshotgun = from.dapatshotgun;
    to.weaponnow = from.weaponnow;
    to.dapatsniper = from.dapatsniper;
    to.jumlahpelurusniper = from.jumlahpelurusniper;
    to.maxholdsniper = from.maxholdsniper;
    to.mwammonow = from.mwammonow;
    to.mwammocarrynow = from.mwammocarrynow;
    to.ambilkuncipln = from.ambilkuncipln;
    to.berhasilpln = from.berhasilpln;
    to.lighteffect = from.lighteffect;
}

} // namespace holdout

/*
 * Builds the game's sounds from plain waves and seeded noise, shaped by filters, envelopes and
 * drive. Small helpers make ticks, slides, knocks, blasts and growls; one function per sound mixes
 * them as layers, each a recipe, a start in seconds and a gain, or joins them end to end.
 * gameSoundRecipe picks the function for a sound and gameSoundName its clip name, so a new sound
 * needs a case in both. Order within a chain matters: normalize comes after mixing and drive,
 * because both change the peak.
 */
#include "content/sounds/GameSoundRecipes.h"

#include <vector>

namespace holdout {
namespace {

using R = SoundRecipe;

// ---- building blocks -------------------------------------------------------------------------

// A struck, quickly dying sound.
Envelope strike(float decay, float curve = 3.f) { return {0.0008f, decay, 0.f, 0.f, curve}; }

// A mechanical tick: a short burst of band-limited noise.
R click(float seconds, float hz, uint32_t seed) {
    // The band runs from half of hz to 1.6 times it: a 2400 Hz click keeps roughly 1200 to 3840
    // Hz.
    return R::noise(seconds, seed).highPass(hz * 0.5f).lowPass(hz * 1.6f).envelope(strike(seconds, 4.f)).normalize();
}

// A bit of metal sliding on metal.
R slide(float seconds, float fromHz, float toHz, uint32_t seed) {
    // Both filters glide together, so the band keeps its shape while it moves: 1800 to 1200 Hz
    // takes the lower edge from 1080 to 720. Rise and fall take 30 and 70 percent of the length
    // and so fill it.
    return R::noise(seconds, seed).highPass(fromHz * 0.6f, toHz * 0.6f).lowPass(fromHz, toHz)
        .envelope({seconds * 0.3f, seconds * 0.7f, 0.f, 0.f, 1.5f}).normalize(0.6f);
}

// A dull knock of something landing.
R thud(float seconds, float hz, uint32_t seed) {
    // The tone drops an octave while duller noise covers the first 60 percent: a 300 Hz knock of
    // 0.06 s falls to 150 Hz, with 0.036 s of noise below 1200 Hz.
    return R::mix({{R::tone(Wave::Sine, hz, hz * 0.5f, seconds).envelope(strike(seconds, 2.f)), 0.f, 1.f},
                   {R::noise(seconds * 0.6f, seed).lowPass(hz * 4.f).envelope(strike(seconds * 0.6f)), 0.f, 0.5f}})
        .normalize(0.9f);
}

// Pins a group of layers to an exact length (a silent layer spans it) and levels the whole.
R within(float seconds, std::vector<SoundLayer> layers, float peak = 0.9f) {
    // The silence adds length but cuts nothing, so the other layers have to end within `seconds`
    // for the length to hold. In shotgunPump the last click ends at 0.41 of 0.55 s.
    layers.push_back({R::silence(seconds), 0.f, 0.f});
    return R::mix(std::move(layers)).normalize(peak);
}

// Filled by position in the shot functions below, so the order of the fields matters.
struct Shot {
    float length;   // seconds of the whole report
    float bodyHz;   // where the blast's noise starts to close down
    float thumpHz;  // the low punch
    float drive;    // grit
    uint32_t seed;
};

// Three layers start together: a 0.04 s crack on top, the long blast whose filter closes to 250
// Hz, and a thump falling to 35 percent of its pitch (160 to 56 Hz for the pistol). Drive acts on
// the mix, so the layers distort as one sound. The seed after s.seed is used too and should stay
// free.
R gunshot(const Shot& s) {
    const R crack = R::noise(0.04f, s.seed).highPass(2500.f).envelope(strike(0.04f, 2.f));
    const R blast = R::noise(s.length, s.seed + 1).lowPass(s.bodyHz, 250.f).envelope(strike(s.length, 5.f));
    const R thump = R::tone(Wave::Sine, s.thumpHz, s.thumpHz * 0.35f, 0.2f).envelope(strike(0.2f, 2.f));
    return R::mix({{blast, 0.f, 1.f}, {crack, 0.f, 0.6f}, {thump, 0.f, 0.9f}}).drive(s.drive).normalize(0.95f);
}

// The same sound coming back from the houses, darker each time.
R withEchoes(const R& dry, float gap, int count) {
    // Each echo is filtered from the dry sound, not from the echo before it. The sniper's gap of
    // 0.28 s and count of 2 give echoes at 0.28 s (gain 0.35, cutoff 2200 Hz) and 0.56 s (gain
    // 0.175, cutoff 1320 Hz).
    std::vector<SoundLayer> layers{{dry, 0.f, 1.f}};
    float level = 0.35f;
    float cutoff = 2200.f;
    for (int i = 1; i <= count; ++i) {
        layers.push_back({dry.lowPass(cutoff), gap * static_cast<float>(i), level});
        level *= 0.5f;
        cutoff *= 0.6f;
    }
    return R::mix(std::move(layers)).normalize(0.95f);
}

// A short voiced sound: a buzzing saw shaped by a closing filter, with breath on top.
struct Voice {
    // Also filled by position; all but the seed are floats, so two swapped values would still
    // compile.
    float seconds;
    float fromHz;
    float toHz;
    float wobbleHz;
    float wobbleSemitones;
    float brightHz;
    float breath;
    float drive;
    uint32_t seed;
};

// The second saw slides from 1.51 to 1.49 times the first, passing through a pure fifth, which
// keeps the buzz rough and unsteady. Envelope times are fractions of the length, so a 0.35 s growl
// and a 1.6 s groan swell alike. Drive comes before the envelope, so the grit does not fade with
// the level.
R voice(const Voice& v) {
    const Vibrato wobble{v.wobbleHz, v.wobbleSemitones};
    const R buzz = R::mix({{R::tone(Wave::Saw, v.fromHz, v.toHz, v.seconds, wobble), 0.f, 1.f},
                           {R::tone(Wave::Saw, v.fromHz * 1.51f, v.toHz * 1.49f, v.seconds, wobble), 0.f, 0.4f}})
                       .lowPass(v.brightHz, v.brightHz * 0.5f);
    const R breath = R::noise(v.seconds, v.seed).lowPass(v.brightHz * 1.4f).highPass(150.f);
    return R::mix({{buzz, 0.f, 1.f}, {breath, 0.f, v.breath}})
        .drive(v.drive)
        .envelope({v.seconds * 0.2f, v.seconds * 0.3f, 0.7f, v.seconds * 0.35f, 1.f})
        .normalize(0.85f);
}

// ---- weapons ---------------------------------------------------------------------------------

R pistolShot() { return gunshot({0.35f, 6500.f, 160.f, 2.f, 11}); }
R rifleShot() { return gunshot({0.45f, 7500.f, 130.f, 2.8f, 21}); }

// A darker copy 12 ms behind the blast thickens it. The two gains add up to 1.5, hence the second
// normalize.
R shotgunShot() {
    const R boom = gunshot({0.7f, 5000.f, 95.f, 3.5f, 31});
    return R::mix({{boom, 0.f, 1.f}, {boom.lowPass(1800.f), 0.012f, 0.5f}}).normalize(0.95f);
}

R sniperShot() { return withEchoes(gunshot({0.6f, 9000.f, 110.f, 3.f, 41}), 0.28f, 2); }

// The first slide falls in pitch and the second rises, for the pump going back and then forward;
// the thud marks the end of the back stroke and the louder click the closing.
R shotgunPump() {
    return within(0.55f, {{click(0.035f, 2400.f, 51), 0.f, 0.9f},
                          {slide(0.12f, 1800.f, 1200.f, 52), 0.03f, 0.6f},
                          {thud(0.06f, 300.f, 53), 0.13f, 0.5f},
                          {slide(0.1f, 1200.f, 1900.f, 54), 0.27f, 0.6f},
                          {click(0.04f, 3000.f, 55), 0.37f, 1.f}});
}

R magazineOut() {
    return within(0.25f, {{click(0.025f, 3200.f, 61), 0.f, 0.8f}, {slide(0.16f, 1500.f, 900.f, 62), 0.03f, 0.7f}});
}

// Click and thud start together at 0.13 s, just after the 0.12 s slide ends, so the magazine is
// heard to slide in and then seat.
R magazineIn() {
    return within(0.3f, {{slide(0.12f, 900.f, 1500.f, 71), 0.f, 0.6f},
                         {click(0.04f, 2600.f, 72), 0.13f, 1.f},
                         {thud(0.08f, 220.f, 73), 0.13f, 0.5f}});
}

// Lasts 0.25 + 0.55 + 0.3 = 1.1 s; changing the length of either part changes the whole reload
// sound.
R magazineReload() { return R::sequence({magazineOut(), R::silence(0.55f), magazineIn()}); }

// The audible part is over by 0.125 s; the rest of the 0.5 s is silence that counts towards the
// clip's length, and so towards the reload pace.
R shellInsert() {
    return within(0.5f, {{slide(0.09f, 1400.f, 2200.f, 81), 0.f, 0.6f}, {click(0.035f, 2000.f, 82), 0.09f, 1.f}});
}

R dryFire() {
    return within(0.12f, {{click(0.02f, 4000.f, 91), 0.f, 1.f}, {click(0.015f, 1800.f, 92), 0.012f, 0.5f}});
}

// ---- zombies ---------------------------------------------------------------------------------

R zombieGroan() {
    // The pause is part of the clip, so plain looping repeats the groan every 3.2 s.
    return R::sequence({voice({1.6f, 105.f, 72.f, 4.5f, 0.7f, 700.f, 0.3f, 1.6f, 101}), R::silence(1.6f)});
}

R zombieAttack() {
    // Higher, brighter and more driven than the groan, with a shorter pause: one snarl every 1.6
    // s.
    return R::sequence({voice({0.9f, 170.f, 125.f, 9.f, 1.3f, 1500.f, 0.5f, 3.5f, 111}), R::silence(0.7f)});
}

// The voice ends at 1.35 s and the thud follows at 1.4 s, as the body hitting the ground after the
// last breath.
R zombieDeath() {
    return within(1.8f, {{voice({1.35f, 140.f, 48.f, 6.f, 1.f, 900.f, 0.4f, 2.f, 121}), 0.f, 1.f},
                         {thud(0.3f, 80.f, 122), 1.4f, 0.8f}});
}

// ---- ambience and music ----------------------------------------------------------------------

constexpr float kAmbienceLoop = 8.f;
// Wind and cicadas are made loop plus fade long, 9 s, and the same fade goes to loopable, so keep
// using this one constant in both places.
constexpr float kAmbienceFade = 1.f;

// The fainter layer sits above the main one, from the cutoff to 2.5 times it (450 to 1125 Hz in
// the morning). Its gusts run 1.7 times as fast, so the two do not swell in step.
R wind(float cutoffHz, float gustHz, uint32_t seed) {
    const float length = kAmbienceLoop + kAmbienceFade;
    return R::mix({{R::noise(length, seed).lowPass(cutoffHz).highPass(60.f).tremolo(gustHz, 0.6f), 0.f, 1.f},
                   {R::noise(length, seed + 1).lowPass(cutoffHz * 2.5f).highPass(cutoffHz).tremolo(gustHz * 1.7f, 0.8f),
                    0.f, 0.3f}});
}

// Pitch climbs 8 percent a chirp and starts over after three: 3600, 3888, 4176, then 3600 again.
// Each chirp sweeps up by 30 percent and takes 0.12 s with its gap.
R birdCall(float hz, int chirps) {
    std::vector<R> parts;
    for (int i = 0; i < chirps; ++i) {
        const float f = hz * (1.f + 0.08f * static_cast<float>(i % 3));
        parts.push_back(R::tone(Wave::Sine, f, f * 1.3f, 0.07f).envelope({0.01f, 0.06f, 0.f, 0.f, 1.5f}));
        parts.push_back(R::silence(0.05f));
    }
    return R::sequence(std::move(parts));
}

R crowCaw() {
    return R::tone(Wave::Saw, 820.f, 640.f, 0.28f, {22.f, 0.8f}).lowPass(1800.f).highPass(400.f).drive(2.f)
        .envelope({0.02f, 0.1f, 0.6f, 0.1f, 1.f});
}

// A full-depth tremolo at 32 Hz chops the steady tone into about 14 pulses, which makes it a chirp
// and not a whistle.
R cricketChirps(float hz) {
    return R::tone(Wave::Sine, hz, hz, 0.45f).tremolo(32.f, 1.f).envelope({0.05f, 0.f, 1.f, 0.1f, 1.f});
}

R owlHoot() {
    const R hoot = R::tone(Wave::Sine, 430.f, 380.f, 0.32f).envelope({0.06f, 0.1f, 0.7f, 0.12f, 1.f});
    return R::sequence({hoot, R::silence(0.18f), hoot.gain(0.8f)});
}

// Levelled to a peak of 0.5, against 0.95 for gunshots, so the background stays beneath the
// action.
R ambience(std::vector<SoundLayer> layers) { return R::mix(std::move(layers)).normalize(0.5f).loopable(kAmbienceFade); }

R ambienceMorning() {
    std::vector<SoundLayer> layers{{wind(450.f, 0.15f, 201), 0.f, 0.8f}};
    // Each row is start in seconds, pitch in Hz and number of chirps, the last kept as a float to
    // share the array and cast back below.
    const float calls[][3] = {{0.6f, 3600.f, 4}, {2.3f, 4200.f, 3}, {3.1f, 3300.f, 5}, {5.2f, 3900.f, 4}, {6.6f, 4400.f, 2}};
    for (const auto& c : calls) layers.push_back({birdCall(c[1], static_cast<int>(c[2])), c[0], 0.25f});
    return ambience(std::move(layers));
}

R ambienceAfternoon() {
    // A narrow high band pulsing 17 times a second gives the insects' buzz.
    const R cicadas = R::noise(kAmbienceLoop + kAmbienceFade, 211).highPass(4000.f).lowPass(6500.f).tremolo(17.f, 0.85f);
    return ambience({{wind(320.f, 0.1f, 212), 0.f, 0.9f},
                     {cicadas, 0.f, 0.12f},
                     {crowCaw(), 1.4f, 0.2f},
                     {crowCaw(), 1.9f, 0.16f},
                     {crowCaw(), 5.8f, 0.18f}});
}

R ambienceNight() {
    std::vector<SoundLayer> layers{{wind(220.f, 0.08f, 221), 0.f, 0.8f}};
    // Two pitches alternate, as if two crickets answered each other. The last chirp starts at 8.0
    // s and ends at 8.45 s, still inside the 9 s of wind.
    for (int i = 0; i < 12; ++i)
        layers.push_back({cricketChirps(i % 2 ? 4700.f : 4300.f), 0.3f + 0.7f * static_cast<float>(i), 0.06f});
    layers.push_back({owlHoot(), 3.7f, 0.18f});
    return ambience(std::move(layers));
}

// Two bars of four beats at 120 beats a minute, then the same two bars a step higher and back.
R ambushMusic() {
    // Half a second a beat makes 16 beats last 8 s. The music does not go through loopable, so its
    // loop stays in time only while no layer runs past those 8 s; the last bass note and the last
    // pad end exactly there.
    constexpr float beat = 0.5f;
    constexpr float eighth = beat / 2.f;
    const float bass[] = {55.f, 55.f, 65.41f, 55.f, 58.27f, 55.f, 49.f, 51.91f};
    std::vector<SoundLayer> layers{{R::silence(16 * beat), 0.f, 0.f}};
    for (int i = 0; i < 32; ++i) {
        // The riff's eight notes fill one bar. Notes 16 to 23, the third bar, are raised by
        // 1.1225, two semitones: 55 Hz becomes about 61.7. The pad's root must change in the same
        // bar.
        const float hz = bass[i % 8] * (i >= 16 && i < 24 ? 1.1225f : 1.f);
        const R note = R::tone(Wave::Square, hz, eighth).lowPass(520.f, 180.f).envelope({0.004f, 0.2f, 0.2f, 0.03f, 2.f});
        layers.push_back({note, eighth * static_cast<float>(i), 0.45f});
    }
    const R kick = R::tone(Wave::Sine, 130.f, 42.f, 0.22f).envelope(strike(0.22f, 2.f));
    const R snare = R::mix({{R::noise(0.16f, 301).highPass(1500.f).envelope(strike(0.16f)), 0.f, 0.8f},
                            {R::tone(Wave::Triangle, 210.f, 160.f, 0.08f).envelope(strike(0.08f)), 0.f, 0.5f}});
    const R hat = R::noise(0.045f, 302).highPass(7000.f).envelope(strike(0.045f));
    // Kick on each beat, snare on the second and fourth of a bar, hat halfway between beats.
    for (int b = 0; b < 16; ++b) {
        const float at = beat * static_cast<float>(b);
        layers.push_back({kick, at, 0.9f});
        if (b % 2 == 1) layers.push_back({snare, at, 0.5f});
        layers.push_back({hat, at + eighth, 0.25f});
    }
    for (int bar = 0; bar < 4; ++bar) {
        // 246.94 is 220 raised by the same two semitones as the bass in this bar.
        const float root = bar == 2 ? 246.94f : 220.f;
        // The second saw is a semitone above the root (220 against about 233 Hz), a deliberate
        // clash that gives the tension.
        const R pad = R::mix({{R::tone(Wave::Saw, root, root, 4 * beat, {5.f, 0.1f}), 0.f, 1.f},
                              {R::tone(Wave::Saw, root * 1.0595f, root * 1.0595f, 4 * beat, {4.f, 0.1f}), 0.f, 0.8f}})
                          .lowPass(1100.f)
                          .envelope({0.15f, 0.f, 1.f, 0.2f, 1.f});
        layers.push_back({pad, 4 * beat * static_cast<float>(bar), 0.12f});
    }
    return R::mix(std::move(layers)).drive(1.2f).normalize(0.7f);
}

// ---- items and interface ---------------------------------------------------------------------

R medkitUse() {
    const R rustle = R::noise(2.3f, 401).highPass(900.f).lowPass(4200.f).tremolo(7.f, 0.9f);
    const R tear = R::noise(0.3f, 402).highPass(2500.f).lowPass(7000.f).tremolo(45.f, 0.7f)
                       .envelope({0.03f, 0.27f, 0.f, 0.f, 1.2f});
    // The tear (0.45 to 0.75 s) and the click (1.3 s) stay clear of the first and last 0.3 s, the
    // time given to loopable, so only the even rustle lies at the seam.
    return R::mix({{rustle, 0.f, 0.35f}, {tear, 0.45f, 0.7f}, {click(0.03f, 2200.f, 403), 1.3f, 0.6f}})
        .normalize(0.7f)
        .loopable(0.3f);
}

R lootBoxOpen() {
    // The high pass lies above the tone's own 170 to 270 Hz, leaving mostly overtones: a thin
    // creak, not a hum. It ends at 0.49 s, just before the lid's thud at 0.52 s.
    const R creak = R::tone(Wave::Saw, 170.f, 270.f, 0.45f, {28.f, 1.5f}).highPass(300.f).lowPass(2200.f)
                        .envelope({0.05f, 0.f, 1.f, 0.08f, 1.f});
    return within(0.9f, {{click(0.02f, 2500.f, 501), 0.f, 0.8f}, {creak, 0.04f, 0.5f}, {thud(0.25f, 95.f, 502), 0.52f, 1.f}});
}

R uiClick() {
    return within(0.05f, {{R::tone(Wave::Sine, 1800.f, 1200.f, 0.03f).envelope(strike(0.03f, 2.f)), 0.f, 0.8f},
                          {click(0.012f, 5000.f, 601), 0.f, 0.4f}},
                  0.6f);
}

// ---- hits -------------------------------------------------------------------------------------

// A wet, dull smack: low noise closing fast, with a soft knock under it.
R fleshHit() {
    const R smack = R::noise(0.14f, 701).lowPass(1400.f, 300.f).highPass(90.f).envelope(strike(0.14f, 3.f));
    const R knock = R::tone(Wave::Sine, 150.f, 70.f, 0.1f).envelope(strike(0.1f, 2.f));
    // Starts 12 ms after the smack and flutters at 38 Hz, which gives the wet sound.
    const R squelch = R::noise(0.08f, 702).highPass(700.f).lowPass(2200.f).tremolo(38.f, 0.8f).envelope(strike(0.08f, 2.f));
    return within(0.18f, {{smack, 0.f, 1.f}, {knock, 0.f, 0.7f}, {squelch, 0.012f, 0.35f}}, 0.8f);
}

// The same smack with a hard crack on top, so a head shot is told apart by ear.
R headHit() {
    const R crack = R::noise(0.03f, 711).highPass(1800.f).lowPass(6000.f).envelope(strike(0.03f, 3.f));
    const R snap = R::tone(Wave::Triangle, 900.f, 520.f, 0.05f).envelope(strike(0.05f, 3.f));
    // Takes in the whole of fleshHit, so a change there is heard here too; its 0.18 s fits within
    // the 0.2 s.
    return within(0.2f, {{fleshHit(), 0.f, 0.8f}, {crack, 0.f, 0.9f}, {snap, 0.004f, 0.35f}}, 0.85f);
}

// Short and high, so it reads over gunfire without covering it.
R hitTick() {
    return within(0.04f, {{R::tone(Wave::Sine, 2600.f, 2300.f, 0.025f).envelope(strike(0.025f, 3.f)), 0.f, 0.8f},
                          {click(0.01f, 6000.f, 721), 0.f, 0.3f}},
                  0.45f);
}

// Teeth and a grunt: a snap of the jaw over a short voiced growl.
R zombieBite() {
    const R growl = voice({0.35f, 150.f, 110.f, 11.f, 1.2f, 1300.f, 0.6f, 3.f, 731});
    const R snap = R::noise(0.05f, 732).highPass(1500.f).lowPass(5000.f).envelope(strike(0.05f, 4.f));
    // Snap and knock land together at 0.06 s, after the growl has begun, and the growl carries on
    // past them to 0.35 s.
    return within(0.45f, {{growl, 0.f, 0.8f}, {snap, 0.06f, 1.f}, {thud(0.1f, 140.f, 733), 0.06f, 0.6f}}, 0.85f);
}

} // namespace

// There is no default case, so a compiler that checks enum switches can report a sound left out.
// The return after the switch serves values outside the enum.
std::string_view gameSoundName(GameSound sound) {
    switch (sound) {
    case GameSound::PistolShot: return "pistol_shot";
    case GameSound::RifleShot: return "rifle_shot";
    case GameSound::ShotgunShot: return "shotgun_shot";
    case GameSound::SniperShot: return "sniper_shot";
    case GameSound::ShotgunPump: return "shotgun_pump";
    case GameSound::MagazineOut: return "magazine_out";
    case GameSound::MagazineIn: return "magazine_in";
    case GameSound::MagazineReload: return "magazine_reload";
    case GameSound::ShellInsert: return "shell_insert";
    case GameSound::DryFire: return "dry_fire";
    case GameSound::ZombieGroan: return "zombie_groan";
    case GameSound::ZombieAttack: return "zombie_attack";
    case GameSound::ZombieDeath: return "zombie_death";
    case GameSound::AmbienceMorning: return "ambience_morning";
    case GameSound::AmbienceAfternoon: return "ambience_afternoon";
    case GameSound::AmbienceNight: return "ambience_night";
    case GameSound::AmbushMusic: return "ambush_music";
    case GameSound::MedkitUse: return "medkit_use";
    case GameSound::LootBoxOpen: return "loot_box_open";
    case GameSound::UiClick: return "ui_click";
    case GameSound::FleshHit: return "flesh_hit";
    case GameSound::HeadHit: return "head_hit";
    case GameSound::HitTick: return "hit_tick";
    case GameSound::ZombieBite: return "zombie_bite";
    }
    return "unknown";
}

// Builds the recipe anew at each call. A value outside the enum gets a default-made recipe.
SoundRecipe gameSoundRecipe(GameSound sound) {
    switch (sound) {
    case GameSound::PistolShot: return pistolShot();
    case GameSound::RifleShot: return rifleShot();
    case GameSound::ShotgunShot: return shotgunShot();
    case GameSound::SniperShot: return sniperShot();
    case GameSound::ShotgunPump: return shotgunPump();
    case GameSound::MagazineOut: return magazineOut();
    case GameSound::MagazineIn: return magazineIn();
    case GameSound::MagazineReload: return magazineReload();
    case GameSound::ShellInsert: return shellInsert();
    case GameSound::DryFire: return dryFire();
    case GameSound::ZombieGroan: return zombieGroan();
    case GameSound::ZombieAttack: return zombieAttack();
    case GameSound::ZombieDeath: return zombieDeath();
    case GameSound::AmbienceMorning: return ambienceMorning();
    case GameSound::AmbienceAfternoon: return ambienceAfternoon();
    case GameSound::AmbienceNight: return ambienceNight();
    case GameSound::AmbushMusic: return ambushMusic();
    case GameSound::MedkitUse: return medkitUse();
    case GameSound::LootBoxOpen: return lootBoxOpen();
    case GameSound::UiClick: return uiClick();
    case GameSound::FleshHit: return fleshHit();
    case GameSound::HeadHit: return headHit();
    case GameSound::HitTick: return hitTick();
    case GameSound::ZombieBite: return zombieBite();
    }
    return SoundRecipe();
}

} // namespace holdout

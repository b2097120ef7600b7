/*
 * Declares the settings of the tuning file: one template per group, pairing named, ranged
 * parameters with a function that writes the values read into the engine's shared tuning. Defaults
 * and ranges are fixed when the library is built; the writing happens later, when an entry is
 * applied. An entry writes every field of its group, so a key left out goes back to the default
 * rather than keeping an earlier value.
 */
#include "content/TuningFile.h"

#include "platform/scenedata/TemplateLibrary.h"
#include "platform/scenedata/TemplateValues.h"
#include "state/Tuning.h"

#include <algorithm>

namespace holdout {
namespace {

// Counts are read through number() and cast to int. Even as a float, a price at the top limit of
// 1000000 is exact, since floats hold every whole number up to 16777216.
void addShop(TemplateLibrary& library) {
    const ShopTuning d;
    library.addSetting("shop",
                       {param::count("rifle", d.riflePrice, 0, 1000000), param::count("shotgun", d.shotgunPrice, 0, 1000000),
                        param::count("sniper", d.sniperPrice, 0, 1000000), param::count("discount", d.discount, 0, 100)},
                       [](Engine& engine, const TemplateValues& v) {
                           ShopTuning& s = tuning(engine).shop;
                           s.riflePrice = static_cast<int>(v.number("rifle"));
                           s.shotgunPrice = static_cast<int>(v.number("shotgun"));
                           s.sniperPrice = static_cast<int>(v.number("sniper"));
                           s.discount = static_cast<int>(v.number("discount"));
                       });
}

// damageFactor in the zombie figures reads these while a template is being built, so the setting
// must be applied before makeZombieTemplates for new figures to carry it.
void addBodyParts(TemplateLibrary& library) {
    const BodyPartTuning d;
    library.addSetting("body parts",
                       {param::number("head", d.head, 0.f, 100.f), param::number("torso", d.torso, 0.f, 100.f),
                        param::number("limb", d.limb, 0.f, 100.f)},
                       [](Engine& engine, const TemplateValues& v) {
                           BodyPartTuning& b = tuning(engine).bodyParts;
                           b.head = v.number("head");
                           b.torso = v.number("torso");
                           b.limb = v.number("limb");
                       });
}

// One setting per phase, all with the same three keys; only the name, the defaults and the phase
// written to differ.
void addPhaseLooks(TemplateLibrary& library) {
    const TuningValues d;
    const struct {
        const char* name;
        DayPhase phase;
    } looks[] = {{"morning look", DayPhase::Morning},
                 {"afternoon look", DayPhase::Afternoon},
                 {"night look", DayPhase::Night},
                 {"lit night look", DayPhase::LitNight}};
    for (const auto& l : looks) {
        const PhaseLook& fallback = d.phase(l.phase);
        // A local copy for the lambda to capture by value: the table is gone once this function
        // returns, long before the setting is applied.
        const DayPhase phase = l.phase;
        library.addSetting(l.name,
                           {param::color("ambient", fallback.ambient), param::color("fog", fallback.fog),
                            param::number("fogDensity", fallback.fogDensity, 0.f, 1.f)},
                           [phase](Engine& engine, const TemplateValues& v) {
                               PhaseLook& p = tuning(engine).phase(phase);
                               p.ambient = v.color("ambient");
                               p.fog = v.color("fog");
                               p.fogDensity = v.number("fogDensity");
                           });
    }
}

void addZombies(TemplateLibrary& library) {
    const ZombieTuning d;
    library.addSetting("zombies",
                       {param::number("blowReach", d.blowReach, 0.5f, 10.f),
                        param::number("walkerStop", d.walkerStop, 0.f, 10.f),
                        param::number("walkerChaseSpeed", d.walkerChaseSpeed, 0.f, 20.f),
                        param::number("runnerSpeedMin", d.runnerSpeedMin, 0.f, 20.f),
                        param::number("runnerSpeedMax", d.runnerSpeedMax, 0.f, 20.f),
                        param::number("hearing", d.hearing, 0.f, 500.f)},
                       [](Engine& engine, const TemplateValues& v) {
                           // Order matters here: blowReach is stored before walkerStop is limited
                           // by it, and runnerSpeedMin before runnerSpeedMax.
                           ZombieTuning& z = tuning(engine).zombies;
                           z.blowReach = v.number("blowReach");
                           // A walker that stops outside its reach would never land a blow.
                           z.walkerStop = std::min(v.number("walkerStop"), z.blowReach);
                           z.walkerChaseSpeed = v.number("walkerChaseSpeed");
                           z.runnerSpeedMin = v.number("runnerSpeedMin");
                           // The minimum wins when the two are crossed: 6 and 4 give 6 to 6, so
                           // the range is never reversed.
                           z.runnerSpeedMax = std::max(v.number("runnerSpeedMax"), z.runnerSpeedMin);
                           z.hearing = v.number("hearing");
                       });
}

// Both hold times start at 0.1 seconds, so neither can be set to zero.
void addPlayer(TemplateLibrary& library) {
    const PlayerTuning d;
    library.addSetting("player",
                       {param::number("lootSeconds", d.lootSeconds, 0.1f, 60.f),
                        param::number("healSeconds", d.healSeconds, 0.1f, 60.f)},
                       [](Engine& engine, const TemplateValues& v) {
                           PlayerTuning& p = tuning(engine).player;
                           p.lootSeconds = v.number("lootSeconds");
                           p.healSeconds = v.number("healSeconds");
                       });
}

} // namespace

// Builds a new library on each call. All groups must be added before the loop over names(), as it
// limits only those already registered; a minimum of 0 lets the file leave a group out.
std::shared_ptr<const TemplateLibrary> tuningTemplates() {
    auto library = std::make_shared<TemplateLibrary>();
    addShop(*library);
    addBodyParts(*library);
    addPhaseLooks(*library);
    addZombies(*library);
    addPlayer(*library);
    // Each part of the balance once: a second would silently win over the first.
    for (const std::string& name : library->names()) library->setCountLimits(name, 0, 1);
    return library;
}

} // namespace holdout

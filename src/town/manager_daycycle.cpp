// The day cycle: the look and sound of each phase of the day, and the day's end at the base door.
#include "town/manager.h"

#include "platform/audio/SoundSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Atmosphere.h"
#include "state/Tuning.h"
#include "state/nilaiplayer.h"
#include "town/Item.h"
#include "town/internal/SceneParts.h"

#include <algorithm>
#include <memory>

namespace holdout {

using namespace townparts;

namespace {

struct Phase {
    std::shared_ptr<Material> Item::*sky;
    DayPhase look; // its light, from the tuning
    Ref<SoundSource> Item::*sound;
    ObjectRef Item::*scenery;
    ObjectRef Item::*extra; // the mist in the morning, the flashlight at night
};

// jam 1 morning, 2 afternoon, 3 night with the street lights off, and night with them restored.
const Phase kMorning{&Item::siang, DayPhase::Morning, &Item::morning, &Item::ssiang, &Item::asap};
const Phase kAfternoon{&Item::sore, DayPhase::Afternoon, &Item::evening, &Item::ssore, nullptr};
const Phase kNight{&Item::malam, DayPhase::Night, &Item::night, &Item::smalam, &Item::senter};
const Phase kLitNight{&Item::gelap, DayPhase::LitNight, &Item::night, &Item::smalampln, &Item::senter};

void enable(const Ref<SoundSource>& source, bool on) {
    if (SoundSource* s = source.get()) s->setEnabled(on);
}

} // namespace

void manager::gantihari(int hari) {
    Item* it = registry();
    if (!it) return;
    Atmosphere& look = engine().service<Atmosphere>();
    enable(it->morning, false);
    enable(it->evening, false);
    enable(it->night, false);
    for (ObjectRef Item::*o : {&Item::senter, &Item::ssiang, &Item::ssore, &Item::smalam, &Item::smalampln})
        show(it->*o, false);
    look.fog = true;
    show(it->asap, false);

    const Phase* phase = nullptr;
    switch (hari) {
    case 1: phase = &kMorning; break;
    case 2: phase = &kAfternoon; break;
    case 3: phase = nilaiplayer.berhasilpln ? &kLitNight : &kNight; break;
    default: return; // everything off, the sky, light and fog as they were
    }
    show(it->*phase->scenery, true);
    if (phase->extra) show(it->*phase->extra, true);
    enable(it->*phase->sound, true);
    look.skybox = it->*phase->sky;
    const PhaseLook& light = tuning(engine()).phase(phase->look);
    look.ambientLight = light.ambient;
    look.fogColor = light.fog;
    look.fogDensity = light.fogDensity;
}

void manager::akhirhari() {
    // A dead player's game over is under way: the base door no longer ends the day.
    if (nilaiplayer.lose) return;
    // Fire and look holds end with the day as they do with death, or the frozen results panel
    // would keep them on into the next scene.
    lepaskankontrol();
    nilaiplayer.daysurvive += 1;
    if (!nilaiplayer.adaambilmakanan) ubahdarahplayer(-10.f);
    // Going without food at health 0 or less has just started the game over instead.
    if (nilaiplayer.lose) return;
    const float health = nilaiplayer.health;
    healthpenalty = health < 45.f ? 2 : health < 80.f ? 1 : 0;
    nilaiplayer.jam += healthpenalty;
    if (nilaiplayer.jam > 3) nilaiplayer.jam -= 3;
    nilaiplayer.zombieroaming = std::clamp(nilaiplayer.zombieroaming + 3, 0, 100);
    if (Item* it = registry()) {
        show(it->canvaspause, true);
        show(it->canvasgame, false);
    }
    resulting(true);
}

} // namespace holdout

// Medkits: hold the heal button for maxhealtime seconds to use one; one per press.
#include "town/manager.h"

#include "platform/audio/SoundSource.h"
#include "platform/core/Engine.h"
#include "platform/core/NumberText.h"
#include "state/nilaiplayer.h"
#include "town/Item.h"
#include "town/internal/SceneParts.h"

namespace holdout {

using namespace townparts;

// Works by repeated calls: each adds one frame's time to castinghealtime, and the first call that
// finds it at maxhealtime or beyond uses the medkit.
void manager::pakaimedkit() {
    // Written as a negated comparison so that a health that is not a number is refused too.
    if (!(nilaiplayer.health < 100.f) || sedangheal || nilaiplayer.jumlahmedkit <= 0) return;
    Item* it = registry();
    if (castinghealtime < nilaiplayer.maxhealtime) {
        castinghealtime += engine().time().delta();
        if (!it) return;
        if (SoundSource* s = it->suaramedkit.get()) s->setEnabled(true);
        if (AnimationPlayer* a = animatorOn(it->itemmedkit)) a->setBool("use", true);
        show(it->castmedkit, true);
        if (Slider* bar = sliderOn(it->castmedkit)) bar->setValue(castinghealtime);
        return;
    }
    nilaiplayer.jumlahmedkit -= 1;
    if (it) setText(it->medkit, numberText(nilaiplayer.jumlahmedkit));
    // ubahdarahplayer caps the result at 100, so part of a medkit can be lost near full health.
    ubahdarahplayer(static_cast<float>(nilaiplayer.healAmmount));
    batalmedkit();
    // Must come after batalmedkit, which clears this flag and would let the same hold begin
    // another medkit.
    sedangheal = true; // the next medkit needs a new press
}

void manager::batalmedkit() {
    Item* it = registry();
    if (it)
        if (SoundSource* s = it->suaramedkit.get()) s->setEnabled(false);
    if (it)
        if (AnimationPlayer* a = animatorOn(it->itemmedkit)) a->setBool("use", false);
    sedangheal = false;
    castinghealtime = 0.f;
    if (it) show(it->castmedkit, false);
}

} // namespace holdout

#include "town/Shortcut.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/input/Input.h"
#include "state/DeveloperKeys.h"
#include "state/nilaiplayer.h"
#include "town/Item.h"
#include "town/manager.h"

namespace holdout {

void Shortcut::onSetUp() {
    manager = holdout::manager::sgtmanager;
    item = Item::sgtitem;
}

void Shortcut::onTick() {
    if (!developerKeysOn(engine())) return;
    const Input* in = engine().findService<Input>();
    if (!in) return;
    holdout::manager* town = manager.get();
    if (in->keyPressed(Key::B)) nilaiplayer.ambilkuncipln = true;
    // The night look follows at the next phase change (L, or the next night's set-up).
    if (in->keyPressed(Key::C)) nilaiplayer.berhasilpln = true;
    if (in->keyPressed(Key::Z) && town) town->infhealth = true;
    // The looks only: the phase of the day (jam) stays what it is.
    if (in->keyPressed(Key::J) && town) town->gantihari(1);
    if (in->keyPressed(Key::K) && town) town->gantihari(2);
    if (in->keyPressed(Key::L) && town) town->gantihari(3);
    if (in->keyPressed(Key::X)) {
        Log::debug("jmlrifle " + numberText(nilaiplayer.jumlahpelururifle));
        Log::debug("jmlshtgun " + numberText(nilaiplayer.jumlahpelurushotgun));
        Log::debug("jmlsniper " + numberText(nilaiplayer.jumlahpelurusniper));
    }
}

} // namespace holdout

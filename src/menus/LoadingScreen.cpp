/*
 * Picks a weighted random tip and runs the town load as a routine that moves the bar once a frame.
 * The scene is let in only after the load stands at 0.9. A load that fails leaves its reason in
 * the tip's text.
 */
#include "menus/LoadingScreen.h"

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "state/SceneIndex.h"

#include <array>

namespace holdout::loadingscreen {

const std::string& tip(int number) {
    static const std::array<std::string, 5> tips = {
        "There're 6 different supply boxes deployed everyday.",
        "The sound of firearms will attract enemies.",
        "The number of roaming enemies keep growing each day.",
        "The less health you have, the later you wake up in the next day.",
        "Try to keep the distance as far as possible before engaging attacks.",
    };
    // Clamped, so 0 reads the first tip and 9 the fifth.
    const int i = number < 1 ? 1 : (number > 5 ? 5 : number);
    return tips[static_cast<size_t>(i - 1)];
}

std::string pickTip() {
    // The upper bound is left out: the fifth tip has three chances in seven, the others one each.
    const int draw = Random::range(1, 8);
    return tip(draw <= 4 ? draw : 5);
}

std::string failureLine(const std::string& error) { return "The town could not be loaded:\n" + error; }

Routine loadTown(Engine& engine, Ref<Slider> bar, Ref<Text> tip) {
    co_await seconds(1.0);
    const auto op = engine.scenes().loadSceneAsync(kTownScene);
    op->setAllowSceneActivation(false);
    while (!op->isDone()) {
        if (Slider* s = bar.get()) s->setValue(op->progress() / 0.9f);
        // An exact compare: it relies on the load reporting 0.9f itself while activation is held
        // back.
        if (op->progress() == 0.9f) {
            if (Slider* s = bar.get()) s->setValue(1.f);
            op->setAllowSceneActivation(true);
        }
        co_await nextFrame();
    }
    // Still here: the town was not loaded, and the scene that started the load goes on.
    if (!op->error().empty())
        if (Text* t = tip.get()) t->setText(failureLine(op->error()));
}

} // namespace holdout::loadingscreen

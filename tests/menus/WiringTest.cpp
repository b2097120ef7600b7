// The game's own scenes are wired right: every control's binding reaches a component that
// answers it with the argument it gives, found by the check each scene runs at set-up.
#include "MenuFixture.h"

#include "platform/ui/BindingCheck.h"
#include "platform/ui/Button.h"
#include "platform/ui/Pressable.h"

#include <string>
#include <vector>

using namespace holdout;
using namespace holdout::test;

namespace {

class Wiring : public MenuFixture {
protected:
    // Every widget of the scene, shown or hidden.
    std::vector<Pressable*> widgets() const {
        std::vector<Pressable*> out;
        for (const SceneObject* root : engine->rootObjects())
            for (Pressable* w : root->allInSubtree<Pressable>(true)) out.push_back(w);
        return out;
    }
};

} // namespace

TEST_F(Wiring, EveryControlOfTheRealScenesIsAnswered) {
    for (const int scene : {kMainMenuScene, kShopScene, kTownScene}) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        start(scene);
        for (const BindingProblem& p : engine->service<UiSystem>().bindingProblems()) ADD_FAILURE() << p.message;
        // The scene has wired controls, and each one passes the check on its own as well.
        size_t bindings = 0;
        for (const Pressable* w : widgets()) {
            std::vector<WidgetEvent> events;
            w->listEvents(events);
            for (const WidgetEvent& ev : events) bindings += ev.event->size();
            for (const BindingProblem& p : checkWidgetBindings(*w)) ADD_FAILURE() << p.message;
        }
        EXPECT_GT(bindings, 0u);
    }
}

// The check above would see a slip: the shop's Buy button bound to a name the shop does not know.
TEST_F(Wiring, AMisspeltShopOperationIsCaught) {
    start(kShopScene);
    Button* buy = at("Shop Canvas/Buy").getComponent<Button>();
    ASSERT_NE(buy, nullptr);
    ASSERT_EQ(buy->onClick.size(), 1u);
    buy->onClick.add(*buy->onClick.bindings()[0].target, "tekanbeli");
    const std::vector<BindingProblem> problems = checkWidgetBindings(*buy);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].message, "control \"Buy\": shopmanager does not answer \"tekanbeli\"");
}

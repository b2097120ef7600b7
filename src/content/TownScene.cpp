// The town. Its layout comes from assets/scenes/town.json, the supply boxes are templates made
// here; until the town's logic is in, a notice says so and leads back to the menu.
#include "content/GameScenes.h"
#include "content/MenuPieces.h"
#include "content/SceneBuilders.h"
#include "content/SupplyBoxes.h"
#include "platform/core/Engine.h"
#include "platform/scenedata/SceneData.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetFactory.h"
#include "state/SceneIndex.h"
#include "state/storagefunction.h"

namespace holdout {
namespace {

// Back to the main menu.
struct TownExit : ComponentOf<TownExit> {
    bool receiveMessage(std::string_view name, const MessageArg&) override {
        if (name != "kemenu") return false;
        engine().scenes().loadScene(kMainMenuScene);
        return true;
    }
    void declareOperations(OperationList& ops) const override { ops.add("kemenu"); }
};

} // namespace

void buildTownScene(Engine& engine, const SceneData& layout) {
    engine.createObject("Storage").addComponent<storagefunction>();
    menupieces::saveProblemNotice(engine);
    layout.build(engine);
    makeSupplyBoxTemplates(engine);
    SceneObject& canvas = createCanvas(engine, "Town Canvas", menupieces::kReference);
    // In a corner, so the town itself can be looked at.
    Text& text = createText(canvas, "Notice", RectLayout::at({0.f, 1.f}, {40.f, -30.f}, {700.f, 80.f}),
                            "Walking and fighting come soon.", 34.f);
    text.color = menupieces::kTextColor;
    Button& back = menupieces::button(canvas, "Back", RectLayout::at({0.f, 1.f}, {40.f, -120.f}, {340.f, 90.f}),
                                      "Back to menu", 36.f);
    back.onClick.add(engine.createObject("Town Exit").addComponent<TownExit>(), "kemenu");
}

} // namespace holdout

/*
 * Draws small widget trees for a frame and checks the quads that reach the overlay: their order,
 * colour, alpha and place. A test builds widgets on the fixture's canvas, calls frame(), then
 * reads quads(). The order tests use colour as a label: marked() stores a number in the red
 * channel and order() turns red back into that number, so a draw order compares as a list of ints.
 * A change to the tree or to a setting is followed by another frame() before the quads are read
 * again.
 */
#include "UiFixture.h"

#include "platform/ui/WidgetGroup.h"
#include "platform/ui/Gui.h"
#include "platform/ui/Text.h"

using namespace holdout;
using namespace holdout::test;

namespace {

// Images with distinct red channels, so the drawing order can be read back from the overlay.
Image& marked(SceneObject& parent, int id, const RectLayout& layout = RectLayout::stretch()) {
    // The id has to fit in a colour byte, 0 to 255, and differ from the others in its test,
    // because red is what order() identifies a quad by.
    return createImage(parent, "image" + std::to_string(id), layout, Color::rgba8(id, 0, 0));
}

std::vector<int> order(const std::vector<Quad2D>& quads) {
    std::vector<int> ids;
    // Adding 0.5 rounds to the nearest number. A red of 201 / 255 may come back as 200.99998 after
    // the multiplication, and the bare cast would cut that to 200.
    for (const Quad2D& q : quads) ids.push_back(static_cast<int>(q.color.r * 255.f + 0.5f));
    return ids;
}

struct Crosshair : ComponentOf<Crosshair> {
    std::shared_ptr<const Texture2D> texture = std::make_shared<Texture2D>();
    void onGuiPass() override {
        Gui::drawTexture({10.f, 20.f, 4.f, 10.f}, texture, Color::rgba8(201, 0, 0));
        Gui::drawTexture({30.f, 20.f, 4.f, 10.f}, texture, Color::rgba8(202, 0, 0));
        Gui::drawTexture({0.f, 0.f, 1.f, 1.f}, nullptr); // nothing to draw
    }
};

} // namespace

using Drawing = UiFixture;

TEST_F(Drawing, ParentsFirstThenChildrenThenLaterSiblings) {
    Image& first = marked(*canvasObject, 1);
    marked(first.object(), 2);
    marked(first.object(), 3);
    marked(*canvasObject, 4);
    frame();
    EXPECT_EQ(order(quads()), (std::vector<int>{1, 2, 3, 4}));

    first.object().setSiblingIndex(1); // now after image4
    frame();
    // Moving image1 takes its children along, so 2 and 3 still follow directly after 1.
    EXPECT_EQ(order(quads()), (std::vector<int>{4, 1, 2, 3}));
}

TEST_F(Drawing, CanvasesDrawBySortingOrderThenCreation) {
    SceneObject& second = createCanvas(engine, "second", {1920.f, 1080.f}, 1.f);
    SceneObject& third = createCanvas(engine, "third", {1920.f, 1080.f}, 1.f);
    marked(*canvasObject, 1);
    marked(second, 2);
    marked(third, 3);
    frame();
    EXPECT_EQ(order(quads()), (std::vector<int>{1, 2, 3}));
    // With 10 here and -1 on the third canvas, the second keeps its initial order in between,
    // which exactly reverses the creation order.
    canvas->sortingOrder = 10;
    third.getComponent<Canvas>()->sortingOrder = -1;
    frame();
    EXPECT_EQ(order(quads()), (std::vector<int>{3, 2, 1}));
}

TEST_F(Drawing, HiddenDisabledAndTransparentWidgetsDrawNothing) {
    marked(*canvasObject, 1).object().setActive(false);
    marked(*canvasObject, 2).setEnabled(false);
    Image& faded = marked(*canvasObject, 3);
    faded.color.a = 0.f;
    SceneObject& group = createUiObject(*canvasObject, "group", RectLayout::stretch());
    // Image 4 is opaque itself; what hides it is the zero alpha of the group above it.
    group.addComponent<WidgetGroup>().alpha = 0.f;
    marked(group, 4);
    marked(*canvasObject, 5);
    frame();
    EXPECT_EQ(order(quads()), (std::vector<int>{5}));

    SceneObject& other = createCanvas(engine, "other");
    marked(other, 6);
    // Image 6 stays enabled, so its absence has to come from the canvas being off.
    other.getComponent<Canvas>()->setEnabled(false);
    frame();
    EXPECT_EQ(order(quads()), (std::vector<int>{5}));
}

TEST_F(Drawing, GroupsMultiplyTheAlphaOfEverythingBelow) {
    SceneObject& outer = createUiObject(*canvasObject, "outer", RectLayout::stretch());
    outer.addComponent<WidgetGroup>().alpha = 0.5f;
    SceneObject& inner = createUiObject(outer, "inner", RectLayout::stretch());
    WidgetGroup& fade = inner.addComponent<WidgetGroup>();
    Image& image = marked(inner, 7);
    image.color.a = 0.8f;
    // Sets the alpha by name, as an animation does. The quad ends at 0.8 * 0.5 * 0.5 = 0.2, while
    // alphaAt() leaves out the image's own 0.8 and gives 0.5 * 0.5 = 0.25.
    EXPECT_TRUE(fade.setAnimatedProperty("alpha", 0.5f));
    frame();
    ASSERT_EQ(quads().size(), 1u);
    EXPECT_FLOAT_EQ(quads()[0].color.a, 0.2f);
    EXPECT_FLOAT_EQ(WidgetGroup::alphaAt(image.object()), 0.25f);
}

TEST_F(Drawing, WidgetsLandWhereTheirRectanglesAreFromTheTopLeft) {
    input.setScreenSize({2400.f, 1080.f});
    // Offsets count upwards, so -20 from the top-left anchor becomes y = 20 in a quad, which
    // counts down from the top.
    Image& corner = marked(*canvasObject, 1, RectLayout::at({0.f, 1.f}, {10.f, -20.f}, {100.f, 50.f}));
    Texture2D pixels;
    pixels.width = pixels.height = 1;
    pixels.rgba = {255, 255, 255, 255};
    corner.texture = std::make_shared<Texture2D>(pixels);
    corner.uvRect = {0.5f, 0.f, 0.5f, 1.f};
    frame();
    ASSERT_EQ(quads().size(), 1u);
    EXPECT_EQ(quads()[0].screen, (Rect{10.f, 20.f, 100.f, 50.f}));
    EXPECT_EQ(quads()[0].texture, corner.texture);
    EXPECT_EQ(quads()[0].uv, (Rect{0.5f, 0.f, 0.5f, 1.f}));
}

TEST_F(Drawing, GuiPassDrawsOnTopOfTheWidgetsEveryFrame) {
    marked(*canvasObject, 1);
    engine.createObject("weapon").addComponent<Crosshair>();
    // Several frames show that the GUI quads neither pile up nor vanish: the count stays at three,
    // and the null texture adds none.
    for (int i = 0; i < 3; ++i) {
        frame();
        EXPECT_EQ(order(quads()), (std::vector<int>{1, 201, 202})) << "frame " << i;
    }
    EXPECT_EQ(quads()[1].screen, (Rect{10.f, 20.f, 4.f, 10.f}));
    EXPECT_EQ(Gui::screenSize(), vec2(1920.f, 1080.f));
}

TEST_F(Drawing, TextFollowsItsWidgetInTheOrder) {
    marked(*canvasObject, 1);
    // A single letter gives a single quad, and its red of 100 lets order() place it between the
    // images.
    Text& t = createText(*canvasObject, "label", RectLayout::stretch(), "A", 40.f);
    t.color = Color::rgba8(100, 0, 0);
    marked(*canvasObject, 2);
    frame();
    EXPECT_EQ(order(quads()), (std::vector<int>{1, 100, 2}));
}

/*
 * Builds the Settings panel as a tree of widgets under a given parent and hands back plain
 * pointers to its parts. The builder first turns kSettingsTable into an ordered list of entries,
 * then lays them out in two columns, giving each entry a row with a label, a value text and either
 * a slider or a switch. A SettingRow or LightEffectRow component on the row holds those widgets
 * and receives their changes.
 */
#include "content/SettingsPanel.h"

#include "content/MenuPieces.h"
#include "menus/SettingsMenu.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/WidgetFactory.h"
#include "settings/SettingsTable.h"

#include <algorithm>
#include <string>

namespace holdout {
namespace {

using namespace menupieces;

// Fits the lowest canvas (21:9, about 940 units high) and the narrowest (4:3, about 1660 wide).
constexpr vec2 kBox{1600.f, 880.f};
// In the 1600-wide box, with margins of 60, the left column spans 60 to 750 and the right one 850
// to 1540, so 100 units stay clear between them.
constexpr float kColumn = 690.f; // two columns with a clear gap between them
constexpr float kRowsTop = 130.f;   // from the box's top
// The rows end 130 + 600 = 730 below the top of the 880-high box, and the buttons start at 880 -
// 36 - 104 = 740, so there are only 10 units to spare.
constexpr float kRowsSpace = 600.f; // rows share this height
constexpr float kRowFont = 32.f;

Text& words(SceneObject& parent, const char* name, const RectLayout& layout, const std::string& text, float size,
            TextAnchor align) {
    Text& t = createText(parent, name, layout, text, size, align);
    t.color = kTextColor;
    t.wrap = false;
    return t;
}

// One row: the label at the left, the slider or switch in the middle, the value at the right.
SceneObject& row(SceneObject& column, const std::string& label, float fromTop, float height) {
    SceneObject& r = createUiObject(column, label, RectLayout::at({0.f, 1.f}, {0.f, -fromTop}, {kColumn, height}));
    // Across the 690 units of a row the label takes 0 to 300, the slider 330 to 540 and the value
    // 580 to 690; widening one means moving its neighbours.
    words(r, "Label", RectLayout::at({0.f, 0.5f}, {0.f, 0.f}, {300.f, height}), label, kRowFont, TextAnchor::MiddleLeft);
    return r;
}

Text& valueText(SceneObject& r, float height) {
    return words(r, "Value", RectLayout::at({1.f, 0.5f}, {0.f, 0.f}, {110.f, height}), "", kRowFont,
                 TextAnchor::MiddleRight);
}

Slider& slider(SceneObject& r, const SettingKey& key) {
    Slider& s = createSlider(r, "Slider", RectLayout::at({0.f, 0.5f}, {330.f, 0.f}, {210.f, 44.f}));
    // A part that isn't found just keeps its colour, but one that is found must carry an Image,
    // since the result is used unchecked.
    if (SceneObject* back = r.findChild("Slider/Background")) back->getComponent<Image>()->color = Color{0.2f, 0.22f, 0.24f, 1.f};
    if (SceneObject* fill = s.object().findChild(Slider::kFillPath)) fill->getComponent<Image>()->color = kAccent;
    if (SceneObject* handle = s.object().findChild("Handle Slide Area/Handle"))
        handle->getComponent<Image>()->color = kTextColor;
    // The limits go in before the value, so the default is set against the key's own range, and
    // without a notification, so building the panel doesn't count as a change.
    s.setMinValue(key.min);
    s.setMaxValue(key.max);
    s.setValueWithoutNotify(key.defaultValue);
    return s;
}

Toggle& toggle(SceneObject& r) {
    // The switch's own caption stays empty because row() has already made the label.
    Toggle& t = createToggle(r, "Switch", RectLayout::at({0.f, 0.5f}, {320.f, 0.f}, {56.f, 56.f}), "", kRowFont);
    if (SceneObject* mark = t.object().findChild("Background/Checkmark")) mark->getComponent<Image>()->color = kAccent;
    if (SceneObject* box = t.object().findChild("Background")) box->getComponent<Image>()->color = Color{0.78f, 0.78f, 0.76f, 1.f};
    return t;
}

} // namespace

SettingsPanel buildSettingsPanel(SceneObject& parent, Toggle* menuLightEffect) {
    SettingsPanel out;
    SceneObject& panel = createUiObject(parent, "Settings", RectLayout::stretch());
    createShade(panel, "Shade", Color{0.f, 0.f, 0.f, 0.6f}); // catches presses
    SceneObject& box = createUiObject(panel, "Box", RectLayout::at({0.5f, 0.5f}, {0.f, 0.f}, kBox));
    createImage(box, "Plate", RectLayout::stretch(), Color{0.06f, 0.07f, 0.08f, 0.96f});
    Text& head = words(box, "Heading", RectLayout::at({0.5f, 1.f}, {0.f, -24.f}, {800.f, 80.f}), "SETTINGS", 64.f,
                       TextAnchor::MiddleCenter);
    head.bold = true;
    createImage(box, "Rule", RectLayout::at({0.5f, 1.f}, {0.f, -108.f}, {kBox.x - 80.f, 4.f}), kAccent);

    auto& menu = panel.addComponent<SettingsMenu>();
    menu.panel = panel;
    out.menu = &menu;

    // What the rows are: the table's labelled keys, with the light effect after the volumes.
    struct Entry {
        const SettingKey* key; // none: the light effect
    };
    std::vector<Entry> entries;
    bool lightPlaced = false;
    for (const SettingKey& k : kSettingsTable) {
        // This skip comes before the key is compared, so an effects_volume without a label doesn't
        // place the light effect either.
        if (k.label.empty()) continue;
        entries.push_back({&k});
        if (k.key == "effects_volume") {
            entries.push_back({nullptr});
            lightPlaced = true;
        }
    }
    // With no labelled effects_volume in the table the light effect goes last, so its row is there
    // whatever the table holds.
    if (!lightPlaced) entries.push_back({nullptr});

    // Rounds up, so an odd count gives the left column the extra row: 11 entries make 6 and 5. The
    // light effect guarantees at least one entry, so the division below never meets zero.
    const size_t perColumn = (entries.size() + 1) / 2;
    // Up to 6 rows a column keep the full 100 units; 8 rows would get 600 / 8 = 75 each.
    const float height = std::min(100.f, kRowsSpace / static_cast<float>(perColumn));
    SceneObject* columns[2] = {
        &createUiObject(box, "Left", RectLayout::at({0.f, 1.f}, {60.f, -kRowsTop}, {kColumn, kRowsSpace})),
        &createUiObject(box, "Right", RectLayout::at({1.f, 1.f}, {-60.f, -kRowsTop}, {kColumn, kRowsSpace})),
    };
    for (size_t i = 0; i < entries.size(); ++i) {
        SceneObject& column = *columns[i < perColumn ? 0 : 1];
        // The remainder restarts the count in the right column: with 6 per column, entry 7 is its
        // second row, one row height down.
        const float fromTop = static_cast<float>(i % perColumn) * height;
        const SettingKey* key = entries[i].key;
        SceneObject& r = row(column, key ? std::string(key->label) : std::string("Light effect"), fromTop, height);
        Text& value = valueText(r, height);
        if (!key) {
            auto& light = r.addComponent<LightEffectRow>();
            Toggle& t = toggle(r);
            light.toggle = t;
            light.value = value;
            if (menuLightEffect) light.menuToggle = *menuLightEffect;
            t.onValueChanged.add(light, "set");
        } else {
            auto& setting = r.addComponent<SettingRow>();
            setting.key = std::string(key->key);
            setting.value = value;
            if (key->type == SettingType::Toggle) {
                Toggle& t = toggle(r);
                setting.toggle = t;
                t.onValueChanged.add(setting, "set");
            } else {
                Slider& s = slider(r, *key);
                setting.slider = s;
                s.onValueChanged.add(setting, "set");
            }
        }
        out.rows.push_back(&r);
    }

    out.reset = &button(box, "Reset", RectLayout::at({0.5f, 0.f}, {-260.f, 36.f}, {460.f, 104.f}), "Reset to defaults", 40.f);
    out.back = &button(box, "Back", RectLayout::at({0.5f, 0.f}, {260.f, 36.f}, {460.f, 104.f}), "Back", 44.f);
    if (auto* plate = out.back->object().getComponent<Image>()) plate->color = kAccent;
    out.reset->onClick.add(menu, "resetdefaults");
    // Hidden only once every row and button is in place; the caller gets it inactive.
    panel.setActive(false);
    out.panel = &panel;
    return out;
}

} // namespace holdout

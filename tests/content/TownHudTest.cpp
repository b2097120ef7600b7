// The town's HUD as the town logic finds it: every widget it names, of the kind it expects, shown
// or hidden as a day starts, nothing unset, the controls wired to the operations they must call,
// and the "Die" animation.
#include "HudFixture.h"
#include "content/HudRegistry.h"
#include "town/Item.h"

#include "platform/animation/AnimationPlayer.h"
#include "platform/core/ReferenceList.h"
#include "platform/ui/BindingCheck.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PressBindings.h"
#include "platform/ui/Slider.h"
#include "platform/ui/WidgetGroup.h"

#include <set>
#include <variant>

using namespace holdout;
using namespace holdout::test;

namespace {


class TownHudTest : public HudFixture {};

TEST_F(TownHudTest, EveryNamedWidgetIsThereOnceAndOfItsKind) {
    open();
    std::set<const SceneObject*> seen;
    // The registry pairs each field name with its object, so a failure names the field through the
    // trace.
    for (const auto& [field, object] : hudRegistryObjects(hud)) {
        SCOPED_TRACE(field);
        // Stops the test on a null, because the checks after it use the object.
        ASSERT_NE(object, nullptr);
        // The insertion fails when the pointer is already in the set, which catches two fields
        // wired to one object: hiding one would then hide the other.
        EXPECT_TRUE(seen.insert(object).second) << "shares its object with another field";
        EXPECT_NE(object->getComponent<WidgetRect>(), nullptr) << "has no layout rectangle";
    }
    // The texts the town logic writes sit on the objects it is given.
    for (const Text* t : {hud.peluru, hud.darahplayer, hud.daysurvive, hud.medkit, hud.mainweapon, hud.sisamainweapon,
                          hud.result, hud.point, hud.statusmakanan, hud.boxlooted, hud.pointkillzombie})
        EXPECT_EQ(t->object().getComponent<Text>(), t);
    // These two are held as objects, not as Text pointers, so the text has to be found on the
    // object itself; one on a child would not count.
    for (const SceneObject* panel : {hud.notifikasi, hud.timerquest})
        EXPECT_NE(panel->getComponent<Text>(), nullptr) << panel->name() << ": its text is on the object itself";
    // Both cast bars are also held as plain objects, and their value is reached through the Slider
    // on them.
    for (const SceneObject* bar : {hud.castloot, hud.castmedkit})
        EXPECT_NE(bar->getComponent<Slider>(), nullptr) << bar->name();

    // The health bar is tinted through "Fill Area" / "Fill", which is what the slider fills.
    const SceneObject* area = hud.hp->object().findChild("Fill Area");
    ASSERT_NE(area, nullptr);
    const SceneObject* fill = area->findChild("Fill");
    ASSERT_NE(fill, nullptr);
    EXPECT_NE(fill->getComponent<Image>(), nullptr);
    // The rectangle the slider resizes must be the one found by name. If they were two objects,
    // tinting the named one would not colour the part that follows the health.
    EXPECT_EQ(hud.hp->fill(), fill->getComponent<WidgetRect>());
    EXPECT_EQ(hud.hp->maxValue(), 100.f) << "health runs to 100";
    EXPECT_FALSE(hud.hp->interactable()) << "a health bar the player could drag";

    const auto* die = hud.mainui->getComponent<AnimationPlayer>();
    ASSERT_NE(die, nullptr);
    const auto& params = die->parameters();
    // The type is checked as well as the name, since the parameter is set with setBool.
    EXPECT_TRUE(std::any_of(params.begin(), params.end(), [](const GraphParameter& p) {
        return p.name == "Die" && p.type == AnimatorParameterType::Bool;
    }));

    // The joystick finds its plate by name.
    EXPECT_EQ(hud.joystickBackground->object().name(), "bganalog");
    EXPECT_TRUE(within(hud.joystickKnob->object(), hud.joystickBackground->object()));
}

TEST(HudRegistryList, EveryPartItNamesIsAFieldTheRegistryRequires) {
    Item fresh;
    ReferenceList refs;
    fresh.declareReferences(refs); // nothing is set, so every required field is listed
    const std::vector<std::string>& required = refs.unset();
    // An empty HUD is enough here: the loop reads the field names and leaves the null objects
    // alone.
    const TownHud none;
    for (const auto& [field, object] : hudRegistryObjects(none)) {
        if (field == "uimata") continue; // wired for the scene's own sake: nothing reads it or requires it
        // Names are compared as text, so a field has to be spelt the same in the HUD's list and in
        // Item's declared references. The check runs one way: a required field that the HUD does
        // not list goes unreported here.
        EXPECT_NE(std::find(required.begin(), required.end(), field), required.end())
            << field << " is wired from the HUD but the registry does not require it";
    }
}

TEST_F(TownHudTest, StartsAsADayBeginsWithButtonsAndPanelsHidden) {
    open();
    // "shown" is compared with activeInTree, which also takes the parents into account. A row
    // marked true therefore fails when a panel above the widget is hidden, even if the widget
    // itself is switched on.
    const struct {
        const char* what;
        const SceneObject* object;
        bool shown;
    } cases[] = {
        {"HUD", hud.canvasgame, true},
        {"vignette", hud.uimata, true},
        {"look area", hud.paneltouch, true},
        {"fire", hud.fire, true},
        {"heal", hud.heal, true},
        {"joystick", hud.joystickKnob ? &hud.joystickKnob->object() : nullptr, true},
        {"reload", &hud.reload->object(), true},
        {"switch", &hud.switchWeapon->object(), true},
        {"health bar", &hud.hp->object(), true},
        {"day", &hud.daysurvive->object(), true},
        {"main weapon group", hud.uimainweapon, true},
        {"pistol", &hud.pistolButton->object(), true},
        {"medkit selector", &hud.medkitButton->object(), true},
        {"take", hud.tblsupply, false},
        {"interact", hud.tblinteract, false},
        {"scope button", hud.tombolsnipe, false},
        {"scope view", hud.scopeOverlay, false},
        {"results", hud.canvaspause, false},
        {"game over", hud.uilose, false},
        {"loot bar", hud.castloot, false},
        {"heal bar", hud.castmedkit, false},
        {"main marker", hud.chomain, false},
        {"pistol marker", hud.chopistol, false},
        {"medkit marker", hud.chomedkit, false},
        {"rifle icon", hud.iconm4, false},
        {"shotgun icon", hud.iconshotgun, false},
        {"sniper icon", hud.iconsniper, false},
        {"notice", hud.notifikasi, false},
        {"quest timer", hud.timerquest, false},
    };
    for (const auto& c : cases) {
        // Stops at the first null, named by its row, before the next line would use it.
        ASSERT_NE(c.object, nullptr) << c.what;
        EXPECT_EQ(c.object->activeInTree(), c.shown) << c.what;
    }
    // Showing a hidden one shows it: nothing above it is hidden as well.
    for (SceneObject* o : {hud.tblsupply, hud.castloot, hud.chomain, hud.iconsniper, hud.notifikasi}) {
        // The objects stay on as the loop goes along. That does not weaken the check, because it
        // is about hidden parents and these are separate widgets.
        o->setActive(true);
        EXPECT_TRUE(o->activeInTree()) << o->name();
    }
}

TEST_F(TownHudTest, BuildsWithNothingUnsetAndNoBadBinding) {
    open();
    frames(2);
    // Both loops add a failure for each entry and go on, so one run lists all the unset references
    // and bad bindings together.
    for (const std::string& line : engine->unsetReferences()) ADD_FAILURE() << line;
    for (const BindingProblem& p : engine->service<UiSystem>().bindingProblems()) ADD_FAILURE() << p.message;
}

// Stand-ins for the town controller, the weapon system and the scope: they answer what the real
// ones declare, and keep the calls.
struct Call {
    // One message as a target received it. For an operation that takes no argument the tests write
    // {} here.
    std::string target, operation;
    MessageArg argument;
};
// Lets EXPECT_EQ compare whole lists of calls. The variant compares the kind held before the
// value, so an int 0 does not equal a bool false: a control that sends the wrong type fails.
bool operator==(const Call& a, const Call& b) {
    return a.target == b.target && a.operation == b.operation && a.argument == b.argument;
}
// GoogleTest prints calls with this when lists differ, for example
// WeaponSystem.SetActiveWeapon(3). A bool comes out as 1 or 0.
std::ostream& operator<<(std::ostream& out, const Call& c) {
    out << c.target << "." << c.operation << "(";
    std::visit(
        [&](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            // An object reference is printed by its object's name, or "none" when it points to
            // nothing. An empty argument prints nothing, which gives WeaponSystem.reload().
            if constexpr (std::is_same_v<V, ObjectRef>) out << (v.get() ? v.get()->name() : "none");
            else if constexpr (!std::is_same_v<V, std::monostate>) out << v;
        },
        c.argument);
    return out << ")";
}

// One type stands in for all three targets; its name and its list of answers make the difference.
struct Recorder : ComponentOf<Recorder> {
    std::string name;
    std::vector<std::pair<std::string, ArgKind>> answers;
    std::vector<Call>* calls = nullptr;
    // Answers true and records the call when the operation is in the list. Anything else returns
    // false and leaves no trace. The argument's kind is not checked here, but it is kept and shows
    // up when the lists are compared.
    bool receiveMessage(std::string_view op, const MessageArg& arg) override {
        for (const auto& [answer, kind] : answers)
            if (answer == op) {
                // The operation is copied into a string because a string_view may not outlast the
                // call.
                calls->push_back({name, std::string(op), arg});
                return true;
            }
        return false;
    }
    // Declares from the same list that receiveMessage answers from, so what is declared and what
    // is answered cannot drift apart.
    void declareOperations(OperationList& ops) const override {
        for (const auto& [answer, kind] : answers) ops.add(answer, kind);
    }
};

class HudWiringTest : public HudFixture {
protected:
    void openWired() {
        open({1280.f, 720.f}, [this](Engine& e, TownHud& h) {
            // The recorder lives on an object made in the engine; the returned pointer is handed
            // to the wiring as a target and is not to be freed.
            const auto recorder = [&](const char* name, std::vector<std::pair<std::string, ArgKind>> answers) {
                auto& r = e.createObject(name).addComponent<Recorder>();
                r.name = name;
                r.answers = std::move(answers);
                // All three recorders write to one list, so the order of calls is kept across
                // targets and not just within one.
                r.calls = &calls;
                return &r;
            };
            HudTargets targets;
            targets.controller = recorder("manager", {{"ubahtekanambil", ArgKind::Bool},
                                                      {"interaksi", ArgKind::None},
                                                      {"ubahtombol", ArgKind::Object},
                                                      {"aktifkansnipe", ArgKind::Bool},
                                                      {"resulting", ArgKind::Bool},
                                                      {"rescene", ArgKind::None},
                                                      {"kemenu", ArgKind::None}});
            targets.weapons = recorder("WeaponSystem", {{"SetActiveWeapon", ArgKind::Int},
                                                        {"NextWeapon", ArgKind::None},
                                                        {"reload", ArgKind::None}});
            targets.scope = recorder("Sniping", {{"bidik", ArgKind::None}});
            applyHudWiring(h, targets);
        });
    }
    std::vector<Call> calls;
};

TEST_F(HudWiringTest, EveryControlCallsItsOperationsInOrder) {
    openWired();
    for (const BindingProblem& p : engine->service<UiSystem>().bindingProblems()) ADD_FAILURE() << p.message;
    const ObjectRef chomain(*hud.chomain), chopistol(*hud.chopistol), chomedkit(*hud.chomedkit);
    // Each row gives the full sequence a tap must cause. The pistol has to give
    // SetActiveWeapon(3), then ubahtombol with its own marker, then aktifkansnipe(false); a
    // missing, extra or swapped call fails the comparison.
    const struct {
        const char* what;
        SceneObject* show; // shown before the tap, when the control starts hidden
        const SceneObject* control;
        std::vector<Call> expected;
    } cases[] = {
        {"interact", hud.tblinteract, hud.tblinteract, {{"manager", "interaksi", {}}}},
        {"main weapon",
         nullptr,
         &hud.mainWeaponButton->object(),
         {{"WeaponSystem", "SetActiveWeapon", 0}, {"manager", "ubahtombol", chomain}, {"manager", "aktifkansnipe", true}}},
        {"pistol",
         nullptr,
         &hud.pistolButton->object(),
         {{"WeaponSystem", "SetActiveWeapon", 3}, {"manager", "ubahtombol", chopistol}, {"manager", "aktifkansnipe", false}}},
        {"medkit",
         nullptr,
         &hud.medkitButton->object(),
         {{"manager", "ubahtombol", chomedkit}, {"manager", "aktifkansnipe", false}}},
        {"reload", nullptr, &hud.reload->object(), {{"WeaponSystem", "reload", {}}}},
        {"switch", nullptr, &hud.switchWeapon->object(), {{"WeaponSystem", "NextWeapon", {}}}},
        {"scope", hud.tombolsnipe, hud.tombolsnipe, {{"Sniping", "bidik", {}}}},
        {"results continue", hud.canvaspause, &hud.resultsContinue->object(), {{"manager", "resulting", false}}},
        {"restart", hud.uilose, &hud.restart->object(), {{"manager", "rescene", {}}}},
        {"main menu", hud.uilose, &hud.backToMenu->object(), {{"manager", "kemenu", {}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each row, so that calls from an earlier tap do not count towards this one.
        calls.clear();
        if (c.show) c.show->setActive(true);
        // A frame passes between showing the control and tapping it, so the tap meets the screen
        // as it now stands.
        frames(1);
        ASSERT_TRUE(tap(*c.control));
        EXPECT_EQ(calls, c.expected);
        // Hidden again before the next row, since a panel left open, such as the results, could
        // cover the next control.
        if (c.show) c.show->setActive(false);
    }
}

TEST_F(HudWiringTest, TheTakeButtonHoldsWhileThePressLasts) {
    openWired();
    hud.tblsupply->setActive(true);
    frames(1);
    ASSERT_TRUE(reachable(*hud.tblsupply));
    const vec2 p = centreOf(*hud.tblsupply);
    input->touchDown(0, p);
    // Thirty frames with the finger down must still give a single call, so a press that repeated
    // every frame would be caught by the next check.
    frames(30);
    EXPECT_EQ(calls, (std::vector<Call>{{"manager", "ubahtekanambil", true}})) << "one press, held";
    // The thumb slides off the button before it lets go: the hold still ends.
    input->touchMove(0, p + vec2{-300.f, 0.f});
    // This frame lets the slide be handled while the finger is still down, so the move and the
    // release are two separate steps.
    frames(1);
    input->touchUp(0, p + vec2{-300.f, 0.f});
    frames(1);
    // The list must hold exactly one true and one false. Whether the false came with the slide or
    // with the release is not told apart here.
    EXPECT_EQ(calls, (std::vector<Call>{{"manager", "ubahtekanambil", true}, {"manager", "ubahtekanambil", false}}));
}

TEST_F(HudWiringTest, AMissingTargetLeavesItsBindingsOut) {
    open({1280.f, 720.f}, [](Engine&, TownHud& h) { applyHudWiring(h, {}); });
    for (const HudBinding& b : hudWiring(hud)) {
        SCOPED_TRACE(b.control);
        ASSERT_NE(b.widget, nullptr);
        std::vector<WidgetEvent> events;
        // The cast to a reference throws std::bad_cast when a widget is not Pressable, and that
        // fails the test too.
        dynamic_cast<const Pressable&>(*b.widget).listEvents(events);
        // With no targets set, a size of zero shows that nothing was bound, not even a binding
        // that leads nowhere.
        for (const WidgetEvent& ev : events) EXPECT_EQ(ev.event->size(), 0u);
    }
    frames(1);
    EXPECT_TRUE(engine->service<UiSystem>().bindingProblems().empty());
}

class HudDieTest : public HudFixture {};

TEST_F(HudDieTest, DyingFadesTheHudAndReddensTheViewButNotTheGameOverPanel) {
    open();
    auto* group = hud.canvasgame->getComponent<WidgetGroup>();
    ASSERT_NE(group, nullptr);
    // Two seconds of play without "Die" must leave the HUD opaque, which rules out a fade that
    // starts by itself.
    frames(120);
    EXPECT_FLOAT_EQ(group->alpha, 1.f) << "alive: the HUD stays";
    // Copied now, as the animation changes the colour; the later checks measure the rise from this
    // value.
    const Color resting = hud.vignette->color;

    hud.mainui->getComponent<AnimationPlayer>()->setBool("Die", true);
    frames(30);
    EXPECT_GT(group->alpha, 0.f);
    // Together with the check above it, this puts the alpha strictly between 0 and 1, so neither
    // an instant cut nor a fade that has not begun would pass.
    EXPECT_LT(group->alpha, 1.f) << "half a second in, the HUD is fading";
    frames(90);
    EXPECT_FLOAT_EQ(group->alpha, 0.f);
    EXPECT_FALSE(hud.canvasgame->activeInTree()) << "faded controls cannot be pressed";
    EXPECT_FLOAT_EQ(hud.daysurvive->color.a, 0.f) << "the day text fades with the HUD";
    // Red and alpha must each rise by more than 0.3 over the resting colour, so the resting tint
    // can be adjusted without touching this test.
    EXPECT_GT(hud.vignette->color.r, resting.r + 0.3f);
    EXPECT_GT(hud.vignette->color.a, resting.a + 0.3f);

    // Six seconds later the game-over panel comes, drawn in full.
    hud.result->setText("Survived 3 Days \nZombies killed 57");
    hud.uilose->setActive(true);
    frames(1);
    // Stays false when the summary is not visited at all, so a text that is not drawn fails just
    // as a faded one does.
    bool summaryDrawn = false;
    engine->service<UiSystem>().forEachGraphic([&](const UiSystem::Visit& v) {
        // The group alpha must be exactly 1. Were the panel inside the faded group, the alpha of 0
        // found above would reach it.
        if (&v.graphic == hud.result) summaryDrawn = v.groupAlpha == 1.f;
    });
    EXPECT_TRUE(summaryDrawn);
    EXPECT_TRUE(reachable(hud.restart->object()));
}

} // namespace

// Widget bindings: object arguments, hold controls, and the wiring check at scene set-up.
#include "UiFixture.h"

#include "platform/ui/BindingCheck.h"
#include "platform/ui/Button.h"
#include "platform/ui/WidgetGroup.h"
#include "platform/ui/PressBindings.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiSystem.h"

#include <functional>
#include <string>
#include <vector>

using namespace holdout;
using namespace holdout::test;

namespace {

// Answers one operation of each argument kind and keeps every call as "<name>" with its argument.
struct Receiver : ComponentOf<Receiver> {
    // One delivery as it arrived. The name and the argument are stored in the struct itself, so a
    // test can still read them after the event has finished.
    struct Call {
        std::string name;
        MessageArg arg;
    };
    // In order of delivery. Tests index it directly, so they assert the size first, and a test
    // that reuses the receiver clears it between cases.
    std::vector<Call> calls;

    // The one table behind both receiveMessage and declareOperations, so the names answered and
    // the names declared cannot drift apart. Adding a row here extends both.
    static constexpr std::pair<const char*, ArgKind> kOperations[] = {
        {"tekan", ArgKind::None},     {"lepas", ArgKind::None},   {"gantilight", ArgKind::Bool},
        {"jumlah", ArgKind::Int},     {"nilai", ArgKind::Float},  {"tulis", ArgKind::String},
        {"pilih", ArgKind::Object},   {"apapun", ArgKind::Any},
    };

    // Matches by name alone. The kind in the table is not compared with the argument, so an
    // argument of the wrong kind is still recorded. Mismatches show up through the declared kinds,
    // not here.
    bool receiveMessage(std::string_view name, const MessageArg& arg) override {
        for (const auto& [op, kind] : kOperations)
            if (name == op) {
                calls.push_back({std::string(name), arg});
                return true;
            }
        // A name outside the table leaves no call behind, so an unanswered message cannot be
        // mistaken for a recorded one.
        return false;
    }
    // Hands the kinds to the wiring check, which can then judge a binding without sending anything
    // to the receiver.
    void declareOperations(OperationList& ops) const override {
        for (const auto& [op, kind] : kOperations) ops.add(op, kind);
    }

    // Joins the names with single spaces and gives an empty string when nothing was called. A
    // press, a release and a second press read as "tekan lepas tekan", so the last word tells
    // whether the control should be held.
    std::string names() const {
        std::string out;
        for (const Call& c : calls) out += (out.empty() ? "" : " ") + c.name;
        return out;
    }
};

// The middle of a 1920 by 1080 screen. A control laid out by centre() at its default size of 300
// by 300 spans 810 to 1110 across and 390 to 690 down there, which leaves kOff well outside it.
constexpr vec2 kOn{960.f, 540.f};
constexpr vec2 kOff{100.f, 100.f};

RectLayout centre(vec2 size = {300.f, 300.f}) { return RectLayout::at({0.5f, 0.5f}, {0.f, 0.f}, size); }

class Bindings : public UiFixture {
protected:
    // The receiver sits on an object of its own, not under the canvas, so destroying a panel or a
    // widget between cases does not take it along.
    Bindings() { receiver = &engine.createObject("receiver").addComponent<Receiver>(); }

    // A hold control "Heal" in the middle of the screen: press runs "tekan", release "lepas".
    PressBindings& holdControl(SceneObject& parent) {
        Image& face = createImage(parent, "Heal", centre());
        PressBindings& hold = face.object().addComponent<PressBindings>();
        hold.targetVisual = &face;
        hold.onPress.add(*receiver, "tekan");
        hold.onRelease.add(*receiver, "lepas");
        return hold;
    }

    // The pointer moves before the button goes down, so the press lands at p and not where the
    // mouse was last. The frame then lets the UI handle it before the caller checks anything.
    void mouseDown(vec2 p) {
        input.mouseMove(p);
        input.mouseButtonDown(MouseButton::Left);
        frame();
    }
    // Moves first as well, so a release may happen somewhere other than the press.
    void mouseUp(vec2 p) {
        input.mouseMove(p);
        input.mouseButtonUp(MouseButton::Left);
        frame();
    }

    Receiver* receiver = nullptr;
};

} // namespace

TEST_F(Bindings, ObjectArgumentDeliversTheObjectAndReadsAsNoneOnceItIsGone) {
    SceneObject& marker = createUiObject(*canvasObject, "marker", RectLayout::stretch());
    Button& b = createButton(*canvasObject, "Rifle", centre(), "Rifle");
    b.onClick.add(*receiver, "pilih", ObjectRef(marker));
    tap(kOn);
    ASSERT_EQ(receiver->calls.size(), 1u);
    EXPECT_EQ(messageObject(receiver->calls[0].arg), &marker);

    // The binding on the button stays in place. Only the object it refers to goes away, and the
    // frame lets that take effect before the second tap.
    engine.destroy(marker);
    frame();
    tap(kOn);
    ASSERT_EQ(receiver->calls.size(), 2u);
    // The argument keeps its kind although the object is gone. A receiver can therefore tell a
    // lost object, which is an ObjectRef that resolves to null, from a click that gave no argument
    // at all.
    EXPECT_TRUE(std::holds_alternative<ObjectRef>(receiver->calls[1].arg));
    EXPECT_EQ(messageObject(receiver->calls[1].arg), nullptr);
    // Not an object argument at all.
    EXPECT_EQ(messageObject(MessageArg(3)), nullptr);
    EXPECT_EQ(messageObject(MessageArg()), nullptr);
}

TEST_F(Bindings, ClonedWidgetGivesTheClonesObjectAndKeepsOutsideOnes) {
    SceneObject& card = createUiObject(*canvasObject, "card", RectLayout::stretch());
    SceneObject& selection = createUiObject(card, "selection", RectLayout::stretch());
    SceneObject& outside = createUiObject(*canvasObject, "outside", RectLayout::stretch());
    Button& b = createButton(card, "pick", centre(), "Pick");
    // One reference points inside the card and one outside it. They are delivered in the order
    // they were added, so the selection is the even call and the outside object the odd one.
    b.onClick.add(*receiver, "pilih", ObjectRef(selection));
    b.onClick.add(*receiver, "pilih", ObjectRef(outside));

    // Cloning has to redirect references to parts of the card to the matching parts of the copy,
    // and leave references to anything else as they are.
    SceneObject& copy = engine.cloneObject(card, canvasObject);
    copy.findChild("pick")->getComponent<Button>()->click();
    ASSERT_EQ(receiver->calls.size(), 2u);
    EXPECT_EQ(messageObject(receiver->calls[0].arg), copy.findChild("selection"));
    EXPECT_EQ(messageObject(receiver->calls[1].arg), &outside);

    b.click(); // the template still points at its own part
    // Two calls came from the copy and two from the original, so index 2 is the original's first
    // binding.
    ASSERT_EQ(receiver->calls.size(), 4u);
    EXPECT_EQ(messageObject(receiver->calls[2].arg), &selection);
}

TEST_F(Bindings, AnIntFeedsAFloatOperation) {
    Button& b = createButton(*canvasObject, "ok", centre(), "OK");
    b.onClick.add(*receiver, "nilai", 3);
    b.click();
    ASSERT_EQ(receiver->calls.size(), 1u);
    // The fallback of -1 would come back if an int could not be read as a float, so it differs
    // from the 3 that was bound.
    EXPECT_FLOAT_EQ(messageFloat(receiver->calls[0].arg, -1.f), 3.f);
    EXPECT_TRUE(checkWidgetBindings(b).empty());
}

// Runs each case as a script of input and state changes, and compares the whole call history after
// every step. A release must come exactly once per hold, whatever ends the hold.
TEST_F(Bindings, HoldControlPressesOnceAndReleasesWhenTheHoldEnds) {
    enum class Act { Down, Move, Up, Disable, Enable, Deactivate, Uninteractable, GroupLock, Destroy };
    struct Step {
        Act act;
        int pointer; // -1 the mouse
        bool onControl;
        // The full history and not just what the step added. A step that repeats the text of the
        // step before it must therefore cause no call, like the second finger going down on a
        // control already held.
        const char* calls; // every call so far
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"mouse", {{Act::Down, -1, true, "tekan"}, {Act::Up, -1, true, "tekan lepas"}}},
        {"two fingers: the last one releases",
         {{Act::Down, 0, true, "tekan"},
          {Act::Down, 1, true, "tekan"},
          {Act::Up, 0, true, "tekan"},
          {Act::Up, 1, true, "tekan lepas"}}},
        {"a finger and the mouse",
         {{Act::Down, 0, true, "tekan"}, {Act::Down, -1, true, "tekan"}, {Act::Up, -1, true, "tekan"},
          {Act::Up, 0, true, "tekan lepas"}}},
        {"released off the control",
         {{Act::Down, 0, true, "tekan"}, {Act::Move, 0, false, "tekan"}, {Act::Up, 0, false, "tekan lepas"}}},
        {"held twice", {{Act::Down, 3, true, "tekan"}, {Act::Up, 3, true, "tekan lepas"},
                        {Act::Down, 3, true, "tekan lepas tekan"}, {Act::Up, 3, false, "tekan lepas tekan lepas"}}},
        {"disabled while held",
         {{Act::Down, 0, true, "tekan"}, {Act::Disable, 0, true, "tekan lepas"}, {Act::Enable, 0, true, "tekan lepas"},
          {Act::Up, 0, true, "tekan lepas"}}},
        {"deactivated while held", {{Act::Down, 0, true, "tekan"}, {Act::Deactivate, 0, true, "tekan lepas"},
                                    {Act::Up, 0, true, "tekan lepas"}}},
        {"made non-interactable while held",
         {{Act::Down, -1, true, "tekan"}, {Act::Uninteractable, 0, true, "tekan lepas"}, {Act::Up, -1, true, "tekan lepas"}}},
        {"locked by a canvas group while held",
         {{Act::Down, 0, true, "tekan"}, {Act::GroupLock, 0, true, "tekan lepas"}, {Act::Up, 0, true, "tekan lepas"}}},
        {"destroyed while held", {{Act::Down, 0, true, "tekan"}, {Act::Destroy, 0, true, "tekan lepas"},
                                  {Act::Up, 0, true, "tekan lepas"}}},
        {"pressed beside it", {{Act::Down, 0, false, ""}, {Act::Move, 0, true, ""}, {Act::Up, 0, true, ""}}},
        {"pressed while locked", {{Act::Uninteractable, 0, true, ""}, {Act::Down, 0, true, ""}, {Act::Up, 0, true, ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The receiver outlives the cases, so the history has to start empty for the comparison to
        // hold.
        receiver->calls.clear();
        SceneObject& panel = createUiObject(*canvasObject, "HUD", RectLayout::stretch());
        WidgetGroup& group = panel.addComponent<WidgetGroup>();
        PressBindings& hold = holdControl(panel);
        // The destroy step removes the control in the middle of a case, after which the plain
        // reference must not be used. This one turns null instead.
        const Ref<PressBindings> ref(hold);
        for (const Step& s : c.steps) {
            // Only the pointer acts use the position and the pointer number. For the other acts
            // those two columns are fillers.
            const vec2 at = s.onControl ? kOn : kOff;
            switch (s.act) {
            case Act::Down: s.pointer < 0 ? mouseDown(at) : touchDown(s.pointer, at); break;
            case Act::Move: s.pointer < 0 ? (input.mouseMove(at), frame()) : touchMove(s.pointer, at); break;
            case Act::Up: s.pointer < 0 ? mouseUp(at) : touchUp(s.pointer, at); break;
            // No frame runs for this act, nor for enabling, deactivating or making the control
            // non-interactable. The history is checked straight afterwards, so the release has to
            // be sent from within the call itself.
            case Act::Disable: hold.setEnabled(false); break;
            case Act::Enable: hold.setEnabled(true); break;
            case Act::Deactivate: hold.object().setActive(false); break;
            case Act::Uninteractable: hold.setInteractable(false); break;
            // The group's flag is a plain field, so nothing reacts to the assignment. The release
            // is expected only once a frame has run.
            case Act::GroupLock: group.interactable = false; frame(); break;
            case Act::Destroy: engine.destroy(hold.object()); frame(); break;
            }
            // The step's index comes from its address within the vector, which works only because
            // the loop takes each step by reference.
            EXPECT_EQ(receiver->names(), s.calls) << "after step " << (&s - c.steps.data());
            if (PressBindings* h = ref.get()) {
                // The control's own state must agree with what the receiver was told: held exactly
                // when the last call was the press. This is skipped once the control is destroyed.
                EXPECT_EQ(h->isHeld(), receiver->names().ends_with("tekan"));
            }
        }
        // Removes the panel and lets go of all pointers before the next case, so that neither an
        // old control under kOn nor a finger still down can affect it.
        engine.destroy(panel);
        input.releaseAll();
        frame();
    }
}

TEST_F(Bindings, BindingsThatDoNotFitAreFoundAtSetUpOnceEach) {
    // Each case wires one control in a scene of its own; the problem is known after the scene's
    // first frame, before anyone presses anything.
    struct Case {
        const char* name;
        // Receives the canvas of a new scene and that scene's own receiver, and must leave exactly
        // one faulty binding behind.
        std::function<void(SceneObject& root, Receiver& receiver)> wire;
        // Compared as a whole, so a change to the wording of the check has to be made here too.
        const char* problem;
    };
    const auto button = [](SceneObject& parent, const char* name) -> Button& {
        return createButton(parent, name, centre(), name);
    };
    const Case cases[] = {
        {"unknown operation",
         [&](SceneObject& root, Receiver& r) { button(root, "Heal").onClick.add(r, "pakaimedkit"); },
         "control \"Heal\": Receiver does not answer \"pakaimedkit\""},
        {"a fixed argument of the wrong kind",
         [](SceneObject& root, Receiver& r) {
             createToggle(root, "Light Toggle", centre(), "Light").onValueChanged.add(r, "gantilight",
                                                                                           std::string("on"));
         },
         "control \"Light Toggle\": \"gantilight\" takes a bool, the binding gives a string"},
        {"the widget's own value of the wrong kind",
         [](SceneObject& root, Receiver& r) { createSlider(root, "Volume", centre()).onValueChanged.add(r, "jumlah"); },
         "control \"Volume\": \"jumlah\" takes an int, the slider gives a float"},
        {"a click gives nothing to an operation that needs an argument",
         [&](SceneObject& root, Receiver& r) { button(root, "Select").onClick.add(r, "pilih"); },
         "control \"Select\": \"pilih\" takes an object, the click gives nothing"},
        {"an argument for an operation that takes none",
         [&](SceneObject& root, Receiver& r) { button(root, "Buy").onClick.add(r, "tekan", 2); },
         "control \"Buy\": \"tekan\" takes nothing, the binding gives an int"},
        {"unset target",
         [&](SceneObject& root, Receiver&) { button(root, "Back").onClick.add(Binding{{}, {}, "kemenu", {}}); },
         "control \"Back\": the binding for \"kemenu\" has no target"},
        {"object target with no answering component",
         [&](SceneObject& root, Receiver&) {
             // Made outside the canvas and given no component that answers messages, so the target
             // is set but nothing on it can take the call.
             SceneObject& empty = root.engine().createObject("Exit");
             button(root, "Back").onClick.add(empty, "kemenu");
         },
         "control \"Back\": no component of \"Exit\" answers \"kemenu\""},
        {"object target whose answering component takes another kind",
         [&](SceneObject& root, Receiver& r) { button(root, "Day").onClick.add(r.object(), "jumlah", 1.5f); },
         "control \"Day\": \"jumlah\" takes an int, the binding gives a float"},
        {"an object argument that is unset",
         [&](SceneObject& root, Receiver& r) { button(root, "Pick").onClick.add(r, "pilih", ObjectRef()); },
         "control \"Pick\": the object given to \"pilih\" is unset"},
        {"a release binding, named by its path under the canvas, in a hidden panel",
         [](SceneObject& root, Receiver& r) {
             // Only the release binding is wrong, since "tekan" fits the press. Hiding the panel
             // shows that the check also reaches controls that are not active at set-up.
             SceneObject& hud = createUiObject(root, "HUD", RectLayout::stretch());
             SceneObject& face = createImage(hud, "Take", centre()).object();
             PressBindings& hold = face.addComponent<PressBindings>();
             hold.onPress.add(r, "tekan");
             hold.onRelease.add(r, "batalambil");
             hud.setActive(false);
         },
         "control \"HUD/Take\": Receiver does not answer \"batalambil\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case registers its scene under the same index 0. The builder captures the case by
        // reference, which holds because the scene is loaded within the same pass of the loop.
        engine.scenes().registerScene(0, {"wiring", [&](Engine& e) {
                                              Receiver& r = e.createObject("receiver").addComponent<Receiver>();
                                              c.wire(createCanvas(e, "Canvas", {1920.f, 1080.f}, 1.f), r);
                                          }});
        // Has to exist before the scene loads, or the set-up warning would be missed.
        LogCapture logs;
        engine.scenes().loadScene(0);
        frame();
        UiSystem& ui = engine.service<UiSystem>();
        // Exactly one problem in every pass also means that the problem of the previous scene is
        // no longer listed.
        ASSERT_EQ(ui.bindingProblems().size(), 1u);
        EXPECT_EQ(ui.bindingProblems()[0].message, c.problem);
        EXPECT_EQ(logs.count(c.problem), 1);
        // Pressing it later does no harm, and the set-up warning is not repeated.
        for (Pressable* w : engine.findComponents<Pressable>()) {
            std::vector<WidgetEvent> events;
            w->listEvents(events);
            // Fires the events directly, without pointer input, so the faulty bindings do run.
            for (const WidgetEvent& ev : events) ev.event->invoke();
        }
        // Only the release case has this panel. Showing it must not have its control reported a
        // second time.
        if (SceneObject* hud = engine.findObject("Canvas")->findChild("HUD")) hud->setActive(true);
        frame();
        EXPECT_EQ(logs.count(c.problem), 1);
        EXPECT_EQ(ui.bindingProblems().size(), 1u);
    }
}

TEST_F(Bindings, ArgumentKindsThatFit) {
    struct Case {
        const char* operation;
        MessageArg fixed; // empty: the widget's own value
        enum { OnClick, OnToggle, OnSlider } widget;
        bool fits;
    };
    const Case cases[] = {
        {"nilai", 2, Case::OnClick, true},           // an int widens to a float
        {"nilai", {}, Case::OnSlider, true},
        {"nilai", true, Case::OnClick, false},
        {"jumlah", 2.f, Case::OnClick, false},       // a float is not narrowed to an int
        {"jumlah", {}, Case::OnSlider, false},
        {"gantilight", {}, Case::OnToggle, true},
        {"gantilight", 1, Case::OnClick, false},
        {"tekan", {}, Case::OnToggle, true},         // the toggle's state is dropped
        {"tekan", {}, Case::OnSlider, true},
        {"tekan", false, Case::OnToggle, false},     // but a fixed argument is a mistake
        {"tulis", std::string("x"), Case::OnClick, true},
        {"tulis", {}, Case::OnClick, false},
        {"apapun", {}, Case::OnClick, true},
        {"apapun", 0.5f, Case::OnSlider, true},
        {"apapun", std::string("x"), Case::OnToggle, true},
    };
    for (const Case& c : cases) {
        // Operations appear in several rows, so the row's index is added: "nilai #2" is the one
        // given a bool.
        SCOPED_TRACE(std::string(c.operation) + " #" + std::to_string(&c - cases));
        // The three widgets are handled through their common base and one event pointer, so that a
        // single add and a single check below serve every row.
        Pressable* widget = nullptr;
        UiEvent* event = nullptr;
        switch (c.widget) {
        case Case::OnClick: {
            Button& b = createButton(*canvasObject, "w", centre(), "W");
            widget = &b;
            event = &b.onClick;
            break;
        }
        case Case::OnToggle: {
            Toggle& t = createToggle(*canvasObject, "w", centre(), "W");
            widget = &t;
            event = &t.onValueChanged;
            break;
        }
        case Case::OnSlider: {
            Slider& s = createSlider(*canvasObject, "w", centre());
            widget = &s;
            event = &s.onValueChanged;
            break;
        }
        }
        // An empty fixed argument counts as none given, and the check then looks at what the
        // widget itself supplies: nothing for a click, a bool for the toggle, a float for the
        // slider.
        event->add(*receiver, c.operation, c.fixed);
        // Asks the check directly, so no frame is needed and the bindings are never invoked.
        EXPECT_EQ(checkWidgetBindings(*widget).empty(), c.fits);
        engine.destroy(widget->object());
    }
}

TEST_F(Bindings, AnObjectTargetFitsWhenAnyOfItsComponentsAnswers) {
    SceneObject& target = engine.createObject("both");
    // Added ahead of the receiver, so a check that looked only at the first component would report
    // a problem here.
    target.addComponent<MessageSink>(); // answers other names only
    target.addComponent<Receiver>();
    Button& b = createButton(*canvasObject, "ok", centre(), "OK");
    b.onClick.add(target, "tekan");
    EXPECT_TRUE(checkWidgetBindings(b).empty());
}

TEST_F(Bindings, AWidgetClonedLaterIsCheckedAtTheNextFrame) {
    LogCapture logs;
    SceneObject& templ = createUiObject(*canvasObject, "Card", RectLayout::stretch());
    createButton(templ, "Buy", centre(), "Buy").onClick.add(*receiver, "belisenjata");
    // Hidden before the first frame has run, yet its button is still expected among the problems.
    templ.setActive(false);
    frame();
    UiSystem& ui = engine.service<UiSystem>();
    ASSERT_EQ(ui.bindingProblems().size(), 1u); // the template's button
    // The copy is switched on because its template is inactive.
    engine.cloneObject(templ, canvasObject).setActive(true);
    frame();
    // New problems are added behind the earlier ones, so the template's stays at index 0 and the
    // copy's is at index 1.
    ASSERT_EQ(ui.bindingProblems().size(), 2u);
    EXPECT_EQ(ui.bindingProblems()[1].message, "control \"Card(copy)/Buy\": Receiver does not answer \"belisenjata\"");
    // A further frame without new widgets must neither list nor log anything again. The two
    // messages differ in their path, "Card/Buy" against "Card(copy)/Buy", so each can be counted
    // by itself.
    frame();
    EXPECT_EQ(ui.bindingProblems().size(), 2u);
    EXPECT_EQ(logs.count(ui.bindingProblems()[0].message), 1);
    EXPECT_EQ(logs.count(ui.bindingProblems()[1].message), 1);
}

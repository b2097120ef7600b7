// A touch field held frame by frame: its role's act while held and the cancel on release, the
// finger followed by its id while other fingers come and go, the mouse as a pointer, and the
// release the town controller gives the fire control and the look area when the player dies.
#include "../town/TownFixture.h"
#include "platform/ui/WidgetGroup.h"

#include "platform/input/Input.h"

#include <functional>

using namespace holdout;
using namespace holdout::test;

namespace {

class TouchField : public TownFixture {
protected:
    void SetUp() override {
        TownFixture::SetUp();
        startDay();
        input = &engine->service<Input>();
        // These cases hand each press to the field themselves (a finger's own field, or none): the
        // HUD's pointer routing is left out, so no press or release reaches a field twice.
        hud.paneltouch->addComponent<WidgetGroup>().catchesPointers = false;
        hud.fire->addComponent<WidgetGroup>().catchesPointers = false;
    }

    // A field of its own, on an object made for it after the day started.
    FixedTouchField& fieldOfRole(int role) {
        FixedTouchField& f = engine->createObject("Field").addComponent<FixedTouchField>();
        f.tipe = role;
        frames(1); // its set-up takes the registry
        return f;
    }
    // A finger touches the screen and presses the field there.
    void press(FixedTouchField& field, int finger, vec2 at) {
        input->touchDown(finger, at);
        PointerEvent e;
        e.pointerId = finger;
        e.position = at;
        field.onPointerPressed(e);
    }
    void release(FixedTouchField& field, int finger, vec2 at) {
        input->touchUp(finger, at);
        PointerEvent e;
        e.pointerId = finger;
        e.position = at;
        field.onPointerReleased(e);
    }
    vec2 look() const { return {nilaiplayer.inputanx, nilaiplayer.inputany}; }

    Input* input = nullptr;
};

TEST_F(TouchField, EachRoleActsEveryFrameWhileHeldAndCancelsOnRelease) {
    // The player stands at a closed box with health to heal and medkits to heal with.
    walkTo(*boxNamed("ammo(copy)"));
    nilaiplayer.health = 50.f;
    nilaiplayer.jumlahmedkit = 2;
    struct Case {
        int role;
        const char* what;
        std::function<bool(const Item&)> acting; // what a player sees while it is held
    };
    const Case cases[] = {
        {1, "fire", [](const Item&) { return nilaiplayer.lagitembak && nilaiplayer.suaratembak; }},
        {2, "loot",
         [](const Item& it) { return shown(it.castloot) && sliderValue(it.castloot) > 0.f; }},
        {3, "medkit",
         [](const Item& it) {
             return shown(it.castmedkit) && sliderValue(it.castmedkit) > 0.f && it.suaramedkit->enabled();
         }},
        {0, "look only", [](const Item&) { return false; }},
    };
    int finger = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FixedTouchField& field = fieldOfRole(c.role);
        const vec2 at{400.f + 10.f * static_cast<float>(finger), 300.f};
        press(field, finger, at);
        EXPECT_FALSE(c.acting(*t.item)) << "the press only marks the field held";
        frames(3);
        EXPECT_TRUE(c.acting(*t.item) || c.role == 0);
        EXPECT_FALSE(c.role != 1 && nilaiplayer.lagitembak) << "only the fire control fires";
        release(field, finger, at);
        frames(1);
        EXPECT_FALSE(field.Pressed);
        EXPECT_FALSE(nilaiplayer.lagitembak || nilaiplayer.suaratembak);
        EXPECT_FALSE(shown(t.item->castloot));
        EXPECT_FALSE(shown(t.item->castmedkit));
        EXPECT_FALSE(t.item->suaramedkit->enabled());
        EXPECT_EQ(look(), vec2(0.f));
        ++finger;
    }
    EXPECT_EQ(nilaiplayer.jumlahmedkit, 2) << "no hold was long enough to use a medkit";
}

TEST_F(TouchField, TheHealFieldHeldLongEnoughUsesOneMedkitAPress) {
    nilaiplayer.health = 60.f;
    nilaiplayer.jumlahmedkit = 2;
    FixedTouchField& heal = fieldOfRole(3);
    press(heal, 1, {100.f, 300.f});
    seconds(12.5);
    EXPECT_FLOAT_EQ(nilaiplayer.health, 73.f);
    EXPECT_EQ(nilaiplayer.jumlahmedkit, 1) << "one press uses one medkit";
    release(heal, 1, {100.f, 300.f});
    frames(1);
    press(heal, 1, {100.f, 300.f});
    seconds(6.2);
    EXPECT_FLOAT_EQ(nilaiplayer.health, 86.f) << "a new press uses the next";
    release(heal, 1, {100.f, 300.f});
}

TEST_F(TouchField, TheDragOfItsOwnFingerSinceTheLastFrameIsTheLookInput) {
    FixedTouchField& field = *t.lookArea;
    press(field, 0, {500.f, 400.f});
    frames(1);
    EXPECT_EQ(look(), vec2(0.f)) << "not moved yet";
    input->touchMove(0, {530.f, 390.f});
    frames(1);
    EXPECT_EQ(field.TouchDist, vec2(30.f, -10.f));
    EXPECT_EQ(look(), vec2(30.f, -10.f));
    frames(1);
    EXPECT_EQ(look(), vec2(0.f)) << "a finger held still turns nothing";
    input->touchMove(0, {520.f, 395.f});
    frames(1);
    EXPECT_EQ(look(), vec2(-10.f, 5.f));
    release(field, 0, {520.f, 395.f});
}

TEST_F(TouchField, WhenAnotherFingerLiftsTheFieldKeepsFollowingItsOwn) {
    FixedTouchField& field = *t.lookArea;
    input->touchDown(0, {60.f, 60.f}); // the left thumb on the stick
    frames(1);
    press(field, 1, {900.f, 500.f}); // the right thumb on the look area
    frames(1);
    input->touchMove(1, {910.f, 500.f});
    frames(1);
    EXPECT_EQ(look(), vec2(10.f, 0.f));

    // The left thumb lifts: the right one is now the first in the list of touches.
    input->touchUp(0, {60.f, 60.f});
    frames(2);
    EXPECT_EQ(input->touchCount(), 1);
    EXPECT_EQ(look(), vec2(0.f)) << "no jump to another finger or to the mouse";
    input->touchMove(1, {930.f, 520.f});
    frames(1);
    EXPECT_EQ(look(), vec2(20.f, 20.f));

    // A finger put down again takes the place before it in the list; the field is not misled.
    input->touchDown(0, {70.f, 70.f});
    input->touchMove(1, {925.f, 520.f});
    frames(1);
    EXPECT_EQ(look(), vec2(-5.f, 0.f));
    input->touchMove(0, {170.f, 170.f});
    frames(1);
    EXPECT_EQ(look(), vec2(0.f)) << "the stick's finger moving is not the look";

    // Its own finger gone without a release reaching the field: no movement.
    input->touchUp(1, {925.f, 520.f});
    frames(2);
    EXPECT_TRUE(field.Pressed);
    EXPECT_EQ(look(), vec2(0.f));
}

TEST_F(TouchField, TheMousePressingItIsFollowedByTheMousePosition) {
    FixedTouchField& field = *t.lookArea;
    input->mouseMove({200.f, 200.f});
    frames(1);
    PointerEvent e;
    e.pointerId = -1;
    e.position = {200.f, 200.f};
    field.onPointerPressed(e);
    input->mouseMove({240.f, 215.f});
    frames(1);
    EXPECT_EQ(look(), vec2(40.f, 15.f));
    field.onPointerReleased(e);
    EXPECT_EQ(look(), vec2(0.f));
}

TEST_F(TouchField, DeathReleasesTheFireControlAndTheLookAreaForGood) {
    press(*t.fire, 0, {1000.f, 300.f});
    press(*t.lookArea, 1, {800.f, 400.f});
    frames(2);
    ASSERT_TRUE(nilaiplayer.lagitembak);
    input->touchMove(1, {820.f, 400.f});
    nilaiplayer.health = 0.f;
    t.town->ubahdarahplayer(-1.f); // the hit that finds the player at 0
    EXPECT_FALSE(t.fire->Pressed);
    EXPECT_FALSE(t.lookArea->Pressed);
    EXPECT_FALSE(nilaiplayer.lagitembak || nilaiplayer.suaratembak);
    frames(3);
    EXPECT_FALSE(nilaiplayer.lagitembak) << "the fingers still down fire no more";
    EXPECT_EQ(look(), vec2(0.f)) << "nor turn the view";
}

} // namespace

// The sniper scope on the small town: the button toggles the view, the rifle's shot lowers it
// and brings it back a second later while the aim flag stays set, and so does a reload's end.
#include "controls/Sniping.h"
#include "platform/render/Camera.h"
#include "town/TownFixture.h"

using namespace holdout;
using namespace holdout::test;

namespace {

class Scope : public TownFixture {
protected:
    void begin() {
        continuedGame(nilaiplayer);
        nilaiplayer.weaponnow = 2;
        nilaiplayer.dapatsniper = true;
        nilaiplayer.jumlahpelurusniper = 40;
        startDay();
        SceneObject& camera = *t.look->object().parent()->findChild("Camera");
        auto& view = camera.addComponent<Camera>();
        view.fieldOfView = 45.f;
        scope = &camera.addComponent<Sniping>();
        scope->Kamerautama = Ref<Camera>(view);
        scope->layarbidik = ObjectRef(engine->createObject("Overlay"));
        scope->layarbidik->setActive(false);
        scope->uiselainbidik = t.item->canvasgame;
        scope->scriptlihat = Ref<playerlook>(*t.look);
        scope->scriptweapon = Ref<Weapon>(*t.weapon[2]);
        t.weapons->scope = Ref<Component>(*scope);
        t.weapon[2]->type = WeaponType::Raycast;
        t.weapon[2]->autoFire = Auto::Semi;
        frames(1);
        camera_ = &view;
    }
    Sniping* scope = nullptr;
    Camera* camera_ = nullptr;
};

TEST_F(Scope, TheButtonTogglesTheViewTheLookAndTheCrosshair) {
    begin();
    EXPECT_FALSE(nilaiplayer.lagibidik);
    scope->bidik();
    EXPECT_TRUE(nilaiplayer.lagibidik);
    EXPECT_EQ(camera_->fieldOfView, 10.f);
    EXPECT_EQ(t.look->mousesensitivity, 1.f);
    EXPECT_TRUE(shown(scope->layarbidik));
    EXPECT_FALSE(shown(t.item->canvasgame));
    EXPECT_TRUE(t.weapon[2]->showCrosshair);
    scope->bidik();
    EXPECT_EQ(camera_->fieldOfView, 60.f) << "whatever the scene started with";
    EXPECT_EQ(t.look->mousesensitivity, 10.f) << "the town's normal sensitivity";
    EXPECT_FALSE(t.weapon[2]->showCrosshair);
}

TEST_F(Scope, AShotLowersTheViewAndASecondLaterItIsBackWithTheFlagKept) {
    begin();
    scope->bidik();
    frames(10);
    nilaiplayer.lagitembak = true;
    frames(1);
    nilaiplayer.lagitembak = false;
    EXPECT_EQ(camera_->fieldOfView, 60.f);
    EXPECT_TRUE(nilaiplayer.lagibidik);
    seconds(1.1);
    EXPECT_EQ(camera_->fieldOfView, 10.f);
    EXPECT_EQ(t.look->mousesensitivity, 1.f);
}

TEST_F(Scope, AReloadWhileAimingBringsTheViewBackASecondAfterItEnds) {
    begin();
    Weapon& rifle = *t.weapon[2];
    rifle.currentAmmo = 1;
    rifle.reloadTime = 2.f;
    scope->bidik();
    frames(10);
    nilaiplayer.lagitembak = true;
    frames(1); // the last round: the view goes down and the reload begins
    nilaiplayer.lagitembak = false;
    ASSERT_TRUE(rifle.isReloading());
    // Showing the rifle again ends the shot's own return of the view; only the reload's is left.
    t.weapons->SetActiveWeapon(2);
    seconds(1.5);
    ASSERT_EQ(camera_->fieldOfView, 60.f);
    ASSERT_TRUE(rifle.isReloading());
    seconds(1.0);
    ASSERT_FALSE(rifle.isReloading()) << "the reload is done";
    EXPECT_EQ(camera_->fieldOfView, 60.f) << "not at once";
    seconds(1.1);
    EXPECT_EQ(camera_->fieldOfView, 10.f);
    EXPECT_TRUE(shown(scope->layarbidik));
    EXPECT_TRUE(nilaiplayer.lagibidik);
}

TEST_F(Scope, SwitchingToThePistolEndsAiming) {
    begin();
    scope->bidik();
    t.weapons->SetActiveWeapon(3);
    EXPECT_FALSE(nilaiplayer.lagibidik);
    EXPECT_EQ(camera_->fieldOfView, 60.f);
}

} // namespace

// What helps a player find their way in the real town: the compass strip marks each box of the
// day at its bearing and drops it once taken, the first day of a new game walks through three
// hints in order and never shows them again, and a blow shows on the side it came from.
#include "PauseFixture.h"
#include "RealTownFixture.h"

#include "content/CompassStrip.h"
#include "content/DamageEdge.h"
#include "content/FirstDayHints.h"
#include "content/GuideState.h"
#include "enemies/ObjectPooler.h"
#include "enemies/Zombie.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <cmath>

using namespace holdout;
using namespace holdout::test;

namespace {

class Guidance : public WithSettings<RealTown> {
protected:
    CompassStrip& compass() const { return *named("Guidance")->getComponent<CompassStrip>(); }
    FirstDayHints& hints() const { return *named("Guidance")->getComponent<FirstDayHints>(); }
    SceneObject& player() const { return *named("Player"); }

    // The bearing of `target` from the eye, 0 along the world's +z and 90 along +x, worked out
    // here from the two positions.
    float bearingTo(const SceneObject& target) const {
        const vec3 d = target.transform().position() - item->itemkamera->transform().position();
        return std::atan2(d.x, d.z) * 180.f / 3.14159265f;
    }
    void faceYaw(float degrees) {
        player().transform().setAngles({0.f, degrees, 0.f});
        frames(1);
    }
    const CompassMark* markOf(const SceneObject& target) const {
        static std::vector<CompassMark> last;
        last = compass().marks();
        for (const CompassMark& m : last)
            if (m.target.get() == &target) return &m;
        return nullptr;
    }
    static float wrap(float d) {
        while (d > 180.f) d -= 360.f;
        while (d <= -180.f) d += 360.f;
        return d;
    }
};

TEST_F(Guidance, TheCompassMarksEachBoxAtItsBearingWhicheverWayThePlayerFaces) {
    playFrom(continuedGame);
    ASSERT_EQ(boxes().size(), 5u);
    ASSERT_TRUE(compass().visible());
    SceneObject* ammo = boxNamed("ammo(copy)");
    ASSERT_NE(ammo, nullptr);
    // Turned so the box is ahead, to its left, behind it and to its right: the box lies ahead,
    // to the right, behind and to the left.
    const struct {
        float turn;
        float expected;
    } cases[] = {{0.f, 0.f}, {-90.f, 90.f}, {180.f, 180.f}, {90.f, -90.f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.turn);
        faceYaw(bearingTo(*ammo) + c.turn);
        const CompassMark* m = markOf(*ammo);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->kind, CompassKind::Ammunition);
        EXPECT_NEAR(wrap(m->bearing - c.expected), 0.f, 3.f);
        EXPECT_NEAR(wrap(compass().heading() - (bearingTo(*ammo) + c.turn)), 0.f, 3.f);
    }
    // Where a bearing lands on the strip: the middle, the ends, and held at the end beyond them.
    for (const auto& [bearing, offset] : {std::pair{0.f, 0.f}, {30.f, 100.f}, {-60.f, -200.f}, {150.f, 200.f}})
        EXPECT_FLOAT_EQ(CompassStrip::offsetOf(bearing, 200.f), offset) << bearing;

    // Every box has its marker by kind, and the base door one of its own.
    std::vector<CompassKind> kinds;
    for (const CompassMark& m : compass().marks()) kinds.push_back(m.kind);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), CompassKind::Medkit), 1);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), CompassKind::Food), 1);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), CompassKind::Ammunition), 3);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), CompassKind::BaseDoor), 1);

    // Taken, the box's marker goes and the nearest distance is another box's.
    walkInto(*ammo);
    ASSERT_TRUE(hold(item->tblsupply.get(), 4.2));
    ASSERT_TRUE(tap(item->tblinteract));
    frames(1);
    EXPECT_EQ(markOf(*ammo), nullptr);
    EXPECT_EQ(compass().marks().size(), 5u) << "four boxes and the door";
    float nearest = 1e9f;
    for (SceneObject* box : boxes()) {
        vec3 d = box->transform().position() - item->itemkamera->transform().position();
        d.y = 0.f;
        nearest = std::min(nearest, glm::length(d));
    }
    EXPECT_NEAR(compass().nearestBox(), nearest, 0.01f);
}

TEST_F(Guidance, TheCompassIsOnUnlessTheSettingHidesIt) {
    playFrom(continuedGame);
    EXPECT_TRUE(compass().visible());
    overrides = {{"compass", 0.f}};
    playFrom(continuedGame);
    EXPECT_FALSE(compass().visible());
}

TEST_F(Guidance, TheFirstDayHintsComeInOrderEachUntilDoneAndNeverAgain) {
    playFrom(newGame);
    ASSERT_EQ(nilaiplayer.daysurvive, 0);
    EXPECT_EQ(hints().text(), "Find the supply boxes on the compass");
    seconds(2.0);
    EXPECT_EQ(hints().step(), 0) << "until it is done";

    SceneObject* food = boxNamed("supply(copy)");
    walkInto(*food);
    // Named as the button is labelled.
    EXPECT_EQ(hints().text(), "Hold " + textOn(ObjectRef(*item->tblsupply->findChild("Text"))) + " at a box to open it");
    ASSERT_TRUE(hold(item->tblsupply.get(), 4.2));
    EXPECT_EQ(hints().text(), "Back at the base door, press INTERACT to end the day");
    ASSERT_TRUE(tap(item->tblinteract));
    walkBackToTheBase();
    EXPECT_EQ(hints().step(), 2);
    EXPECT_FALSE(GuideState::hintsDone(*engine));

    walkInto(*named("Door Zone"));
    ASSERT_TRUE(tap(item->tblinteract));
    ASSERT_TRUE(shown(item->canvaspause));
    frames(1);
    EXPECT_EQ(hints().step(), -1);
    EXPECT_TRUE(GuideState::hintsDone(*engine));
    std::ifstream written(settingsPath());
    const std::string file{std::istreambuf_iterator<char>(written), {}};
    EXPECT_NE(file.find("\"hints_done\": true"), std::string::npos) << "kept in the settings file, not the save:\n" << file;

    // A new game after them: no hints, as on any later day.
    playFrom(newGame);
    EXPECT_EQ(hints().step(), -1);
}

TEST_F(Guidance, NoHintsOnASecondDayEvenWhenTheyWereNeverSeenThrough) {
    playFrom([](NilaiPlayer& s) {
        s.lanjutan = true;
        s.daysurvive = 1;
        s.health = 100.f;
        s.weaponnow = 3;
        s.jam = 1;
    });
    ASSERT_FALSE(GuideState::hintsDone(*engine));
    EXPECT_EQ(hints().step(), -1);
    EXPECT_EQ(hints().text(), "");
}

TEST_F(Guidance, ABlowShowsOnTheSideItCameFromAndFadesInHalfASecond) {
    playFrom(continuedGame);
    DamageEdge* edge = player().getComponent<DamageEdge>();
    ASSERT_NE(edge, nullptr);
    faceYaw(0.f);
    const vec3 at = player().transform().position();
    const vec3 ahead = glm::normalize(vec3(item->itemkamera->transform().forward().x, 0.f, item->itemkamera->transform().forward().z));
    const vec3 right = glm::cross(vec3(0.f, 1.f, 0.f), ahead);
    const struct {
        vec3 from;
        ScreenSide side;
    } cases[] = {{ahead, ScreenSide::Top}, {right, ScreenSide::Right}, {-ahead, ScreenSide::Bottom}, {-right, ScreenSide::Left}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.side));
        SceneObject* z = ObjectPooler::instance->SpawnFromPool("roaming", at + c.from * 1.2f, identityQuat());
        ASSERT_NE(z, nullptr);
        frames(1);
        const float health = nilaiplayer.health;
        z->sendMessage("hitplayer"); // the attack clip's blow
        EXPECT_FLOAT_EQ(nilaiplayer.health, health - 1.f) << "a blow costs what it always did";
        for (const ScreenSide s : {ScreenSide::Top, ScreenSide::Right, ScreenSide::Bottom, ScreenSide::Left})
            EXPECT_EQ(edge->edge(s) > 0.f, s == c.side);
        seconds(0.25);
        EXPECT_GT(edge->edge(c.side), 0.3f);
        EXPECT_LT(edge->edge(c.side), 0.7f);
        seconds(0.3);
        EXPECT_EQ(edge->edge(c.side), 0.f);
        z->setActive(false);
    }
}

TEST_F(Guidance, BelowThirtyHealthTheVignettePulsesSlowly) {
    playFrom(continuedGame);
    const DamageEdge* edge = player().getComponent<DamageEdge>();
    ASSERT_NE(edge, nullptr);
    nilaiplayer.health = 30.f;
    frames(1);
    EXPECT_EQ(edge->lowHealth(), 0.f);
    nilaiplayer.health = 12.f;
    float least = 1.f, most = 0.f;
    for (int i = 0; i < 120; ++i) { // two seconds, more than a whole breath
        frames(1);
        least = std::min(least, edge->lowHealth());
        most = std::max(most, edge->lowHealth());
    }
    EXPECT_GT(least, 0.f) << "always there below 30";
    EXPECT_GT(most - least, 0.2f) << "it pulses";
}

} // namespace

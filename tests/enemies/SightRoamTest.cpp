// Sight and roaming: the cone with a clear line, legs on the navigation mesh.
#include "enemies/ZombieFixture.h"

using namespace holdout;
using namespace holdout::test;

namespace {

class SightRoam : public ZombieFixture {};

TEST_F(SightRoam, TheConeStartsAChaseOnlyWithAClearLine) {
    struct Case {
        const char* what;
        float yaw;  // the zombie stands 10 units north of the player; 180 faces the player
        bool wall;  // a wall between them
        bool chases;
    };
    for (const Case& c : {Case{"in front, clear", 180.f, false, true}, Case{"in front, behind a wall", 180.f, true, false},
                          Case{"behind its back", 0.f, false, false}, Case{"beside, outside the cone", 90.f, false, false}}) {
        SCOPED_TRACE(c.what);
        begin();
        if (c.wall) wall(kField + vec3(0.f, 0.f, 5.f), {12.f, 3.f, 0.5f});
        Zombie& z = spawn("roaming", {0.f, 0.f, 10.f}, c.yaw);
        z.roamscript->wanderTimer = 1000.f;
        seconds(2.5); // awake, not yet roaming or moving
        EXPECT_EQ(z.chase, c.chases);
        FieldOfView* sight = z.object().getComponent<FieldOfView>();
        EXPECT_EQ(sight->enabled(), !c.chases);
        startAfresh();
    }
}

TEST_F(SightRoam, ChasesAroundAWallAlongTheMesh) {
    begin();
    wall(kField + vec3(0.f, 0.f, 6.f), {16.f, 3.f, 1.f});
    buildMesh();
    Zombie& z = awake("mob", {0.f, 0.f, 12.f});
    ASSERT_TRUE(z.chase);
    float widest = 0.f;
    for (int i = 0; i < 250 && !z.checkdistance; ++i) {
        frames(1);
        const vec3 p = z.transform().position() - kField;
        if (std::abs(p.z - 6.f) < 0.5f) widest = std::max(widest, std::abs(p.x));
    }
    EXPECT_TRUE(z.checkdistance) << "it got to the player";
    EXPECT_GE(widest, 8.f) << "it went round the wall's end";
}

TEST_F(SightRoam, RoamingLegsEndOnTheMeshAndALegWithNowhereToGoIsSkipped) {
    begin();
    Zombie& z = awake("roaming", {0.f, 0.f, 20.f}, 0.f);
    WanderingAI& roam = *z.roamscript;
    EXPECT_TRUE(roam.wandering()) << "the first leg starts at once";
    const vec3 to = roam.destination();
    EXPECT_TRUE(engine->service<NavigationWorld>().samplePosition(to, 0.1f).has_value());
    EXPECT_LE(glm::distance(to, z.transform().position()), 2.f * roam.wanderRadius + 0.5f);
    EXPECT_FALSE(WanderingAI::RandomNavSphere(kField + vec3(500.f, 0.f, 500.f), 5.f, allNavAreas).has_value());
    // With no mesh under it, the next leg is skipped rather than sent nowhere.
    z.navagen->resetPath();
    frames(2);
    engine->service<NavigationWorld>().clear();
    roam.wanderTimer = 0.1f;
    seconds(0.5);
    EXPECT_FALSE(roam.wandering());
}

} // namespace

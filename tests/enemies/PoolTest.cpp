// The object pool: clones made at set-up, handed out in strict rotation, and what it says when a
// pool cannot hand anything out.
#include "enemies/ZombieFixture.h"

using namespace holdout;
using namespace holdout::test;

namespace {

class Pool : public ZombieFixture {};

TEST_F(Pool, ClonesWaitSwitchedOffInTheZombieFolderWithRelaysOnThemselves) {
    begin();
    const std::vector<SceneObject*> roaming = pool->pooled("roaming");
    ASSERT_EQ(roaming.size(), 4u);
    int runners = 0;
    for (SceneObject* z : roaming) {
        SCOPED_TRACE(z->name());
        EXPECT_FALSE(z->activeFlag());
        EXPECT_EQ(z->parent(), t.item->folderzombie.get());
        Zombie* own = z->getComponent<Zombie>();
        runners += own->run ? 1 : 0;
        // Cloning must redirect each relay to the Zombie of its own clone; one that still pointed
        // at the template or at a sibling fails here.
        for (passdamage* relay : z->allInSubtree<passdamage>(true)) EXPECT_EQ(relay->scriptzombie.get(), own);
    }
    EXPECT_EQ(runners, 1);
    EXPECT_EQ(pool->pooled("mob").size(), 4u);
}

TEST_F(Pool, HandsOutInRotationAndMovesALivingOneWhenItsTurnComesAgain) {
    begin({3, 0, 0, 0});
    const std::vector<SceneObject*> order = pool->pooled("roaming");
    std::vector<SceneObject*> got;
    for (int i = 0; i < 4; ++i)
        got.push_back(pool->SpawnFromPool("roaming", kField + vec3(2.f * static_cast<float>(i), 0.f, 5.f), identityQuat()));
    // Three clones serve four requests, so the fourth gets the first clone again although it is
    // still switched on. The pool does not grow.
    EXPECT_EQ(got, (std::vector<SceneObject*>{order[0], order[1], order[2], order[0]}));
    EXPECT_TRUE(order[0]->activeFlag());
    // The fourth request has i = 3 and asks for x = 2 * 3 = 6, so the clone was moved there from
    // its first place at 0.
    EXPECT_FLOAT_EQ(order[0]->transform().position().x, 6.f);
    EXPECT_EQ(pool->pooled("roaming").size(), 3u);
}

TEST_F(Pool, APoolThatCannotHandOutWarnsAndReturnsNone) {
    Sizes sizes;
    sizes.pln = 0;
    begin(sizes);
    pool->pools.push_back({"ghost", ObjectRef(), 5}); // no template
    // Set-up runs a second time because the ghost pool was added after begin(); this is where its
    // missing template is reported.
    pool->onSetUp();
    struct Case {
        const char* tag;
        const char* warning;
    };
    // An unknown tag and a known but empty pool get different warnings; both return null, so
    // callers must check the result.
    for (const Case& c : {Case{"nothing", "Pool with tag nothing doesn't exist."},
                          Case{"pln", "Pool with tag pln is empty"},
                          Case{"ghost", "Pool with tag ghost is empty"}}) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(pool->SpawnFromPool(c.tag, kField, identityQuat()), nullptr);
        EXPECT_EQ(warnings(c.warning), 1);
    }
    EXPECT_EQ(warnings("Pool with tag ghost has no template"), 1);
    EXPECT_NE(pool->SpawnFromPool("mob", kField, identityQuat()), nullptr); // the others are untouched
}

} // namespace

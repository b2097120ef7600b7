#include "MenuFixture.h"

#include <string>

namespace holdout::test {
namespace {

// Every reference the real scenes' components declare as required is set, templates included.
class SceneWiring : public MenuFixture, public ::testing::WithParamInterface<int> {};

TEST_P(SceneWiring, HasNoUnsetReferences) {
    start(GetParam());
    ASSERT_EQ(scene(), GetParam());
    for (const std::string& line : engine->unsetReferences()) ADD_FAILURE() << line;
}

std::string sceneName(const ::testing::TestParamInfo<int>& scene) {
    switch (scene.param) {
    case kMainMenuScene: return "MainMenu";
    case kTownScene: return "Town";
    default: return "Shop";
    }
}

INSTANTIATE_TEST_SUITE_P(RealScenes, SceneWiring, ::testing::Values(kMainMenuScene, kTownScene, kShopScene),
                         sceneName);

} // namespace
} // namespace holdout::test

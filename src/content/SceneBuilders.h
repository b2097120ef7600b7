#pragma once
// The functions that build each scene's objects.

namespace holdout {

class Engine;
class SceneData;

void buildMainMenuScene(Engine& engine);
// The town around its layout and its guns' tuning, each read and checked from its data file before.
void buildTownScene(Engine& engine, const SceneData& layout, const SceneData& firearms);
void buildShopScene(Engine& engine);
// The weapon kit's sample range: a spawner of projectiles and a beam between mirrors.
void buildSampleScene(Engine& engine);

} // namespace holdout

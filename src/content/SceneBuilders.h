#pragma once
// The functions that build each scene's objects.

namespace holdout {

class Engine;
class SceneData;

void buildMainMenuScene(Engine& engine);
// The town around its layout, read and checked from its data file before.
void buildTownScene(Engine& engine, const SceneData& layout);
void buildShopScene(Engine& engine);

} // namespace holdout

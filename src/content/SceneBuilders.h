#pragma once
// The functions that build each scene's objects.

namespace holdout {

class Engine;

void buildMainMenuScene(Engine& engine);
void buildTownScene(Engine& engine);
void buildShopScene(Engine& engine);

} // namespace holdout

#pragma once
// The game's scenes by build index: 0 main menu, 1 town, 2 weapon shop, 3 the weapon kit's sample
// range (reached only with --scene 3). Any folder may load a scene by these; what each scene
// holds is built in content/.

namespace holdout {

inline constexpr int kMainMenuScene = 0;
inline constexpr int kTownScene = 1;
inline constexpr int kShopScene = 2;
inline constexpr int kSampleScene = 3;

} // namespace holdout

#pragma once
// The game's scenes by build index: 0 main menu, 1 town, 2 weapon shop. Any folder may load a
// scene by these; what each scene holds is built in content/.

namespace holdout {

inline constexpr int kMainMenuScene = 0;
inline constexpr int kTownScene = 1;
inline constexpr int kShopScene = 2;

} // namespace holdout

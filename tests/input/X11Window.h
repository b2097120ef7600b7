#pragma once
// What the X server holds for the current GL window: its class and its icons. Only this file's
// implementation includes Xlib, whose macros (None, Bool...) clash with everything else.
#include <string>
#include <utility>
#include <vector>

namespace holdout::test {

// The WM_CLASS class name of the window whose GL context is current, or why there is none.
std::string x11WindowClass();
// The width and height of each icon in its _NET_WM_ICON property; empty when it has none.
std::vector<std::pair<long, long>> x11IconSizes();

} // namespace holdout::test

/*
 * Asks the X server what the current GL window carries, for tests to compare. Both public
 * functions go through currentX11Window, which borrows SDL's display connection and window handle,
 * so the GL context must be current on the calling thread.
 */
#include "input/X11Window.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace holdout::test {
namespace {

bool currentX11Window(Display*& display, ::Window& window) {
    SDL_SysWMinfo info;
    // SDL refuses the query unless the caller's version is filled in first.
    SDL_VERSION(&info.version);
    SDL_Window* current = SDL_GL_GetCurrentWindow();
    if (!current || !SDL_GetWindowWMInfo(current, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    display = info.info.x11.display;
    window = info.info.x11.window;
    return true;
}

} // namespace

std::string x11WindowClass() {
    Display* display = nullptr;
    ::Window window = 0;
    if (!currentX11Window(display, window)) return "<no X11 window>";
    XClassHint hint{};
    if (!XGetClassHint(display, window, &hint)) return "<no class>";
    std::string name = hint.res_class ? hint.res_class : "";
    // Xlib allocated both strings; the name has been copied by now.
    if (hint.res_name) XFree(hint.res_name);
    if (hint.res_class) XFree(hint.res_class);
    return name;
}

std::vector<std::pair<long, long>> x11IconSizes() {
    std::vector<std::pair<long, long>> sizes;
    Display* display = nullptr;
    ::Window window = 0;
    if (!currentX11Window(display, window)) return sizes;
    const Atom icon = XInternAtom(display, "_NET_WM_ICON", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // The length counts 32-bit units, so up to 16 MiB is read. A missing property leaves data
    // null.
    if (XGetWindowProperty(display, window, icon, 0, 1L << 22, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) != Success || !data)
        return sizes;
    const auto* values = reinterpret_cast<const long*>(data); // format 32 comes back as longs
    // Icons lie back to back as width, height, then w * h pixels: a 128 by 128 icon moves i on by
    // 16386.
    for (unsigned long i = 0; i + 2 <= count;) {
        const long w = values[i], h = values[i + 1];
        sizes.emplace_back(w, h);
        i += 2 + static_cast<unsigned long>(w * h);
    }
    XFree(data);
    return sizes;
}

} // namespace holdout::test

#pragma once
// The program's entry as the platform calls it. SDL's main header turns `main` into the entry a
// phone's app starts (SDL_main on Android); that entry installs SDL's host system and hands over to
// programMain, which the program itself defines.

namespace holdout {

// The program's own main, with the command line as the platform gave it.
int programMain(int argc, char** argv);

} // namespace holdout

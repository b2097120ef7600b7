/*
 * Sets the SDL host system first, then returns programMain's result as exit code.
 */
#include "platform/input/ProgramEntry.h"

#include "platform/input/SdlHostSystem.h"

#include <SDL.h>
#include <SDL_main.h>

int main(int argc, char* argv[]) {
    holdout::setHostSystem(holdout::makeSdlHostSystem());
    return holdout::programMain(argc, argv);
}

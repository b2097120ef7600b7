package org.holdout.game;

import org.libsdl.app.SDLActivity;

/**
 * The game's activity: SDL's own activity, told which native libraries to load. SDL calls the
 * game's SDL_main (src/platform/input/ProgramEntry.cpp) in libmain.so.
 */
public class HoldoutActivity extends SDLActivity {
    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "openal", "main"};
    }
}

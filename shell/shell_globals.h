// The globals of the app shell, and the one call that puts every subsystem's globals back to their
// values at program start.
#pragma once

namespace tolvane {

// While set, the blur takes a fresh copy of the screen every frame, so that the blurred background
// follows a screen that keeps moving; openers of modal layers set it, the blur controller clears it.
inline bool screen_blur_surface_is_need_refresh = false;

// Puts the shell's globals back to their values at program start.
void shell_globals_reset();

// Every subsystem's globals reset, core first and the shell last: what a restart of the game runs
// before the game starts again (the settings tab's restart, once its save files are deleted).
void globals_reset_all();

}  // namespace tolvane

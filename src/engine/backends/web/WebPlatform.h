#pragma once
// The browser's side of the platform: its frame loop, its persistent storage, the page's
// address and the page around the canvas. Only the WebAssembly build compiles this.
#include <string>

namespace engine::web {

// Runs `frame` once per display frame of the browser until the page goes; never returns to
// the caller's caller (main returns into the browser's event loop).
void RunMainLoop(void (*frame)(void* arg), void* arg);

// The browser's persistent storage (IndexedDB) as the folder `dir`: mounted, then its saved
// files are read in. StoreReady() turns true once they are in place (or failed to load, with
// a warning: the game then starts on an empty store).
void MountPersistentStore(const char* dir);
bool StoreReady();
// Copies the folder out to the browser's storage. Called after each commit; a flush asked for
// while one is running runs again when that one ends, so the last commit always reaches it.
void FlushPersistentStore();

// The value of `name` in the page address's query (?name=value&...), "" when absent.
std::string QueryParam(const char* name);

// The area not covered by notches and rounded corners, in canvas pixels from the bottom-left,
// from the page's CSS safe-area insets. False when the page gives none.
bool SafeArea(int canvasWidth, int canvasHeight, float& x, float& y, float& w, float& h);

// The page's loading screen: a line of progress, then hidden once the game draws.
void SetLoadingText(const char* text);
void GameStarted();
// A one-line error shown on the page instead of the game.
void ShowFatal(const char* text);

// Browsers start sound only from a touch or a click: `unlock` runs once, inside the first
// such gesture on the page.
void OnFirstGesture(void (*unlock)());
// Resumes the page's audio context (inside a gesture).
void ResumeAudio();
// What the page's first gesture runs: the unlock, then the resume.
void RunUnlock();

} // namespace engine::web

/*
 * Connects the engine to the browser page: JavaScript bodies declared with EM_JS do the work, and
 * thin wrappers in engine::web call them. Saved files live in a mounted folder that is filled from
 * the browser's storage once and copied back on each flush. Control also comes the other way: page
 * events call the two exported C functions at the end, which lead to the stored unlock callback
 * and to the flush. Mount the store first, since flushes do nothing until its load has ended.
 */
#include "engine/backends/web/WebPlatform.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>

// The page's side, in JavaScript. The store's state lives on Module.ffStore so the page (and
// its tests) can see whether a copy is running.
// clang-format off
EM_JS(void, ff_mount_store, (const char* dirPtr), {
    var dir = UTF8ToString(dirPtr);
    Module.ffStore = { ready: false, busy: false, again: false, flushes: 0, errors: 0 };
    try { FS.mkdir(dir); } catch (e) {}
    FS.mount(IDBFS, {}, dir);
    FS.syncfs(true, function(err) {
        if (err) console.warn("finfeast: the saved game could not be read: " + err);
        Module.ffStore.ready = true;
    });
    // A tab that is hidden or closed gets one more copy, whatever is pending.
    var flush = function() { Module._finfeast_flush_store(); };
    document.addEventListener("visibilitychange", function() {
        if (document.visibilityState === "hidden") flush();
    });
    window.addEventListener("pagehide", flush);
});

EM_JS(int, ff_store_ready, (void), {
    return Module.ffStore && Module.ffStore.ready ? 1 : 0;
});

// One copy runs at a time. Three requests during a copy just set `again`, so they lead to a single
// further copy that takes in all three.
EM_JS(void, ff_flush_store, (void), {
    var s = Module.ffStore;
    if (!s || !s.ready) return;
    if (s.busy) { s.again = true; return; }
    var run = function() {
        s.busy = true;
        FS.syncfs(false, function(err) {
            s.busy = false;
            if (err) { s.errors++; console.warn("finfeast: the game could not be saved in the browser: " + err); }
            else s.flushes++;
            // A failed copy is counted but not repeated by itself; another one starts here just
            // when a request came in meanwhile.
            if (s.again) { s.again = false; run(); }
        });
    };
    run();
});

// Returns a malloc'd, zero-terminated copy that the caller must free, or null when the parameter
// is absent. QueryParam turns both null and an empty value into "".
EM_JS(char*, ff_query_param, (const char* namePtr), {
    var v = new URLSearchParams(window.location.search).get(UTF8ToString(namePtr));
    if (v === null) return 0;
    var n = lengthBytesUTF8(v) + 1;
    var p = _malloc(n);
    stringToUTF8(v, p, n);
    return p;
});

// `out` is a byte address, and shifting it by 3 gives the index in the array of 8-byte doubles:
// address 64 is element 8. Values that don't parse count as 0.
EM_JS(int, ff_safe_insets, (double* out), {
    var probe = document.getElementById("safe-area-probe");
    if (!probe) return 0;
    var cs = getComputedStyle(probe);
    var v = [cs.paddingTop, cs.paddingRight, cs.paddingBottom, cs.paddingLeft];
    for (var i = 0; i < 4; i++) HEAPF64[(out >> 3) + i] = parseFloat(v[i]) || 0;
    return 1;
});

EM_JS(void, ff_set_status, (const char* text), {
    if (Module.setStatus) Module.setStatus(UTF8ToString(text));
});

EM_JS(void, ff_game_started, (void), {
    if (Module.gameStarted) Module.gameStarted();
});

EM_JS(void, ff_show_fatal, (const char* text), {
    if (Module.showFatal) Module.showFatal(UTF8ToString(text));
});

// One tap can fire several of these events, so `done` lets just the first through. Listening in
// the capture phase sees the gesture before handlers deeper in the page can stop it.
EM_JS(void, ff_watch_first_gesture, (void), {
    var done = false;
    var once = function() {
        if (done) return;
        done = true;
        Module._finfeast_first_gesture();
    };
    ["touchstart", "touchend", "mousedown", "mouseup", "keydown"].forEach(function(t) {
        window.addEventListener(t, once, { capture: true });
    });
});

EM_JS(void, ff_resume_audio, (void), {
    var sdl = Module["SDL2"];
    var ctx = sdl && sdl.audioContext ? sdl.audioContext : null;
    if (ctx && ctx.state !== "running") ctx.resume();
});
// clang-format on

namespace engine::web {

namespace {
void (*g_unlock)() = nullptr;
} // namespace

// The last argument makes the call leave by unwinding the stack, so code after it in the caller
// never runs. `arg` must stay valid for every later frame.
void RunMainLoop(void (*frame)(void*), void* arg) {
    // 0 fps: the browser's animation frames, so a hidden tab sleeps and the display paces us.
    emscripten_set_main_loop_arg(frame, arg, 0, 1);
}

void MountPersistentStore(const char* dir) {
    ff_mount_store(dir);
}

bool StoreReady() {
    return ff_store_ready() != 0;
}

void FlushPersistentStore() {
    ff_flush_store();
}

std::string QueryParam(const char* name) {
    char* value = ff_query_param(name);
    if (!value) return {};
    std::string out(value);
    std::free(value);
    return out;
}

// Scales CSS pixels to canvas pixels. A 1200x2400 canvas shown at 400x800 has a scale of 3, so
// insets of 40 at the top and 20 at the bottom give y = 60 and h = 2400 - 180 = 2220. The outputs
// are left alone when the page gives no insets or size, but are already written when the remaining
// area turns out empty.
bool SafeArea(int canvasWidth, int canvasHeight, float& x, float& y, float& w, float& h) {
    double insets[4] = {0, 0, 0, 0}; // top, right, bottom, left in CSS pixels
    if (!ff_safe_insets(insets)) return false;
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size("#canvas", &cssW, &cssH);
    if (cssW <= 0 || cssH <= 0) return false;
    const double sx = canvasWidth / cssW, sy = canvasHeight / cssH;
    x = static_cast<float>(insets[3] * sx);
    y = static_cast<float>(insets[2] * sy);
    w = static_cast<float>(canvasWidth - (insets[1] + insets[3]) * sx);
    h = static_cast<float>(canvasHeight - (insets[0] + insets[2]) * sy);
    return w > 0 && h > 0;
}

void SetLoadingText(const char* text) {
    ff_set_status(text);
}
void GameStarted() {
    ff_game_started();
}
void ShowFatal(const char* text) {
    ff_show_fatal(text);
}

void OnFirstGesture(void (*unlock)()) {
    g_unlock = unlock;
    ff_watch_first_gesture();
}

void ResumeAudio() {
    ff_resume_audio();
}

// The callback goes first, so an audio context it opens is there for ResumeAudio to find within
// the same gesture.
void RunUnlock() {
    if (g_unlock) g_unlock();
    ResumeAudio();
}

} // namespace engine::web

extern "C" {

// JavaScript calls this by name with a leading underscore; EMSCRIPTEN_KEEPALIVE keeps the linker
// from dropping it as unused.
EMSCRIPTEN_KEEPALIVE void finfeast_first_gesture() {
    engine::web::RunUnlock();
}

EMSCRIPTEN_KEEPALIVE void finfeast_flush_store() {
    engine::web::FlushPersistentStore();
}

} // extern "C"

// The SDL libraries (the window, text, sound and image ones) are opened on the first call into
// them instead of by the loader at start: with their own dependencies they are some eighty
// shared objects, whose loading cost more than the whole headless start-up that never calls
// them. Each function the device side uses is defined here with SDL's own declaration (the
// headers below make a wrong signature a compile error) and forwards to the library's.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace {

// One shared library and its handle, which stays null until Resolve first needs it. The handle is
// never closed, so function pointers taken from it remain usable until the process ends.
struct Library {
    const char* soname;
    void* handle = nullptr;
};

// The names carry the major version, so the loader picks a library with the binary interface these
// headers describe and needs no development package installed.
Library Sdl{"libSDL2-2.0.so.0"};
Library Ttf{"libSDL2_ttf-2.0.so.0"};
Library Mixer{"libSDL2_mixer-2.0.so.0"};
Library Image{"libSDL2_image-2.0.so.0"};

// A missing library or function is an installation fault the game cannot play past.
[[noreturn]] void Missing(const char* what) {
    // The text comes from dlerror and names the library or symbol that failed. There is no return
    // to the caller, so the forwarding functions need no error path for it.
    std::fprintf(stderr, "finfeast: %s\n", what);
    std::exit(1);
}

// Opens the library if this is the first request to it, then looks the name up. It returns a
// usable address or ends the process, and never gives null.
void* Resolve(Library& lib, const char* name) {
    if (!lib.handle) {
        // RTLD_NOW makes an unresolved dependency fail here, not in the middle of some later call.
        // RTLD_GLOBAL offers the library's symbols to those opened after it. If another library
        // has already brought this one in as a dependency, dlopen returns that same loaded copy,
        // so they share one SDL state.
        lib.handle = ::dlopen(lib.soname, RTLD_NOW | RTLD_GLOBAL);
        if (!lib.handle) Missing(::dlerror());
    }
    // The search starts from the library's own handle. A search of the whole program could find
    // the function of the same name defined below, which would then call itself.
    void* fn = ::dlsym(lib.handle, name);
    if (!fn) Missing(::dlerror());
    return fn;
}

} // namespace

// Each function finds its library's once, on its first call.
#define FF_LAZY(lib, name)                                                                         \
    ([]() {                                                                                        \
        static auto* const fn = reinterpret_cast<decltype(&::name)>(Resolve(lib, #name));          \
        return fn;                                                                                 \
    }())

extern "C" {

// The pattern for all the functions below: the macro turns the name into both the symbol string
// and the pointer type, and a static inside its lambda keeps the address. The first call runs
// Resolve; later ones cost a check and an indirect call. A new SDL function used by the device
// side needs a definition of this form.
int IMG_Init(int a0) {
    return FF_LAZY(Image, IMG_Init)(a0);
}

int IMG_SavePNG(SDL_Surface* a0, const char* a1) {
    return FF_LAZY(Image, IMG_SavePNG)(a0, a1);
}

int Mix_AllocateChannels(int a0) {
    // The first Mix call of a run opens the mixer library, along with whatever that depends on.
    return FF_LAZY(Mixer, Mix_AllocateChannels)(a0);
}

// MixerAudioBackend::Close returns early when nothing was opened, so a run without sound does not
// load the library just to close it.
void Mix_CloseAudio() {
    FF_LAZY(Mixer, Mix_CloseAudio)();
}

void Mix_FreeChunk(Mix_Chunk* a0) {
    FF_LAZY(Mixer, Mix_FreeChunk)(a0);
}

Mix_Chunk* Mix_GetChunk(int a0) {
    return FF_LAZY(Mixer, Mix_GetChunk)(a0);
}

int Mix_HaltChannel(int a0) {
    return FF_LAZY(Mixer, Mix_HaltChannel)(a0);
}

int Mix_OpenAudioDevice(int a0, Uint16 a1, int a2, int a3, const char* a4, int a5) {
    return FF_LAZY(Mixer, Mix_OpenAudioDevice)(a0, a1, a2, a3, a4, a5);
}

void Mix_Pause(int a0) {
    FF_LAZY(Mixer, Mix_Pause)(a0);
}

int Mix_Paused(int a0) {
    return FF_LAZY(Mixer, Mix_Paused)(a0);
}

int Mix_PlayChannel(int a0, Mix_Chunk* a1, int a2) {
    return FF_LAZY(Mixer, Mix_PlayChannel)(a0, a1, a2);
}

int Mix_Playing(int a0) {
    return FF_LAZY(Mixer, Mix_Playing)(a0);
}

// Passes the sample pointer straight through; the caller keeps the buffer alive for as long as the
// chunk is used.
Mix_Chunk* Mix_QuickLoad_RAW(Uint8* a0, Uint32 a1) {
    return FF_LAZY(Mixer, Mix_QuickLoad_RAW)(a0, a1);
}

void Mix_Resume(int a0) {
    FF_LAZY(Mixer, Mix_Resume)(a0);
}

int Mix_Volume(int a0, int a1) {
    return FF_LAZY(Mixer, Mix_Volume)(a0, a1);
}

// For an off-screen canvas this may be the first call into SDL; no window or video start is needed
// for a memory surface.
SDL_Surface* SDL_CreateRGBSurfaceWithFormat(Uint32 a0, int a1, int a2, int a3, Uint32 a4) {
    return FF_LAZY(Sdl, SDL_CreateRGBSurfaceWithFormat)(a0, a1, a2, a3, a4);
}

SDL_Renderer* SDL_CreateRenderer(SDL_Window* a0, int a1, Uint32 a2) {
    return FF_LAZY(Sdl, SDL_CreateRenderer)(a0, a1, a2);
}

SDL_Renderer* SDL_CreateSoftwareRenderer(SDL_Surface* a0) {
    return FF_LAZY(Sdl, SDL_CreateSoftwareRenderer)(a0);
}

SDL_Texture* SDL_CreateTexture(SDL_Renderer* a0, Uint32 a1, int a2, int a3, int a4) {
    return FF_LAZY(Sdl, SDL_CreateTexture)(a0, a1, a2, a3, a4);
}

SDL_Texture* SDL_CreateTextureFromSurface(SDL_Renderer* a0, SDL_Surface* a1) {
    return FF_LAZY(Sdl, SDL_CreateTextureFromSurface)(a0, a1);
}

SDL_Window* SDL_CreateWindow(const char* a0, int a1, int a2, int a3, int a4, Uint32 a5) {
    return FF_LAZY(Sdl, SDL_CreateWindow)(a0, a1, a2, a3, a4, a5);
}

void SDL_Delay(Uint32 a0) {
    FF_LAZY(Sdl, SDL_Delay)(a0);
}

void SDL_DestroyRenderer(SDL_Renderer* a0) {
    FF_LAZY(Sdl, SDL_DestroyRenderer)(a0);
}

void SDL_DestroyTexture(SDL_Texture* a0) {
    FF_LAZY(Sdl, SDL_DestroyTexture)(a0);
}

void SDL_DestroyWindow(SDL_Window* a0) {
    FF_LAZY(Sdl, SDL_DestroyWindow)(a0);
}

void SDL_FreeSurface(SDL_Surface* a0) {
    FF_LAZY(Sdl, SDL_FreeSurface)(a0);
}

const char* SDL_GetCurrentVideoDriver() {
    return FF_LAZY(Sdl, SDL_GetCurrentVideoDriver)();
}

// Mix_GetError, TTF_GetError and IMG_GetError are macros for this function, so they need no
// definitions of their own. They work because those libraries store their messages in the same
// loaded SDL.
const char* SDL_GetError() {
    return FF_LAZY(Sdl, SDL_GetError)();
}

int SDL_GetNumVideoDisplays() {
    return FF_LAZY(Sdl, SDL_GetNumVideoDisplays)();
}

// The counter is read after the library has been opened, so an interval that begins with the very
// first call does not include the loading.
Uint64 SDL_GetPerformanceCounter() {
    return FF_LAZY(Sdl, SDL_GetPerformanceCounter)();
}

Uint64 SDL_GetPerformanceFrequency() {
    return FF_LAZY(Sdl, SDL_GetPerformanceFrequency)();
}

int SDL_GetRendererInfo(SDL_Renderer* a0, SDL_RendererInfo* a1) {
    return FF_LAZY(Sdl, SDL_GetRendererInfo)(a0, a1);
}

int SDL_GetRendererOutputSize(SDL_Renderer* a0, int* a1, int* a2) {
    return FF_LAZY(Sdl, SDL_GetRendererOutputSize)(a0, a1, a2);
}

void SDL_GetWindowSize(SDL_Window* a0, int* a1, int* a2) {
    FF_LAZY(Sdl, SDL_GetWindowSize)(a0, a1, a2);
}

int SDL_InitSubSystem(Uint32 a0) {
    return FF_LAZY(Sdl, SDL_InitSubSystem)(a0);
}

SDL_bool SDL_IntersectRect(const SDL_Rect* a0, const SDL_Rect* a1, SDL_Rect* a2) {
    return FF_LAZY(Sdl, SDL_IntersectRect)(a0, a1, a2);
}

// SDL_MUSTLOCK is a macro that reads the surface's flags, so this function is reached only for
// surfaces that really need locking.
int SDL_LockSurface(SDL_Surface* a0) {
    return FF_LAZY(Sdl, SDL_LockSurface)(a0);
}

int SDL_PollEvent(SDL_Event* a0) {
    return FF_LAZY(Sdl, SDL_PollEvent)(a0);
}

void SDL_QuitSubSystem(Uint32 a0) {
    FF_LAZY(Sdl, SDL_QuitSubSystem)(a0);
}

int SDL_RenderClear(SDL_Renderer* a0) {
    return FF_LAZY(Sdl, SDL_RenderClear)(a0);
}

int SDL_RenderCopy(SDL_Renderer* a0, SDL_Texture* a1, const SDL_Rect* a2, const SDL_Rect* a3) {
    return FF_LAZY(Sdl, SDL_RenderCopy)(a0, a1, a2, a3);
}

int SDL_RenderCopyF(SDL_Renderer* a0, SDL_Texture* a1, const SDL_Rect* a2, const SDL_FRect* a3) {
    return FF_LAZY(Sdl, SDL_RenderCopyF)(a0, a1, a2, a3);
}

int SDL_RenderFillRect(SDL_Renderer* a0, const SDL_Rect* a1) {
    return FF_LAZY(Sdl, SDL_RenderFillRect)(a0, a1);
}

int SDL_RenderFlush(SDL_Renderer* a0) {
    return FF_LAZY(Sdl, SDL_RenderFlush)(a0);
}

// Several neighbouring parameters share a type, so a swapped pair would still compile; keep the
// order of SDL's declaration. A library too old to have this symbol ends the process at the first
// call, not at start.
int SDL_RenderGeometryRaw(SDL_Renderer* a0, SDL_Texture* a1, const float* a2, int a3,
                          const SDL_Color* a4, int a5, const float* a6, int a7, int a8,
                          const void* a9, int a10, int a11) {
    return FF_LAZY(Sdl, SDL_RenderGeometryRaw)(a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11);
}

void SDL_RenderPresent(SDL_Renderer* a0) {
    FF_LAZY(Sdl, SDL_RenderPresent)(a0);
}

int SDL_RenderReadPixels(SDL_Renderer* a0, const SDL_Rect* a1, Uint32 a2, void* a3, int a4) {
    return FF_LAZY(Sdl, SDL_RenderReadPixels)(a0, a1, a2, a3, a4);
}

int SDL_RenderSetClipRect(SDL_Renderer* a0, const SDL_Rect* a1) {
    return FF_LAZY(Sdl, SDL_RenderSetClipRect)(a0, a1);
}

SDL_bool SDL_SetHint(const char* a0, const char* a1) {
    return FF_LAZY(Sdl, SDL_SetHint)(a0, a1);
}

int SDL_SetRenderDrawBlendMode(SDL_Renderer* a0, SDL_BlendMode a1) {
    return FF_LAZY(Sdl, SDL_SetRenderDrawBlendMode)(a0, a1);
}

int SDL_SetRenderDrawColor(SDL_Renderer* a0, Uint8 a1, Uint8 a2, Uint8 a3, Uint8 a4) {
    return FF_LAZY(Sdl, SDL_SetRenderDrawColor)(a0, a1, a2, a3, a4);
}

int SDL_SetTextureAlphaMod(SDL_Texture* a0, Uint8 a1) {
    return FF_LAZY(Sdl, SDL_SetTextureAlphaMod)(a0, a1);
}

int SDL_SetTextureBlendMode(SDL_Texture* a0, SDL_BlendMode a1) {
    return FF_LAZY(Sdl, SDL_SetTextureBlendMode)(a0, a1);
}

int SDL_SetTextureColorMod(SDL_Texture* a0, Uint8 a1, Uint8 a2, Uint8 a3) {
    return FF_LAZY(Sdl, SDL_SetTextureColorMod)(a0, a1, a2, a3);
}

void SDL_UnlockSurface(SDL_Surface* a0) {
    FF_LAZY(Sdl, SDL_UnlockSurface)(a0);
}

int SDL_UpdateTexture(SDL_Texture* a0, const SDL_Rect* a1, const void* a2, int a3) {
    return FF_LAZY(Sdl, SDL_UpdateTexture)(a0, a1, a2, a3);
}

// Even a small helper such as this opens the whole of SDL if it is the first one called, so code
// meant to run without the libraries must avoid it too.
char* SDL_getenv(const char* a0) {
    return FF_LAZY(Sdl, SDL_getenv)(a0);
}

int SDL_strcasecmp(const char* a0, const char* a1) {
    return FF_LAZY(Sdl, SDL_strcasecmp)(a0, a1);
}

int SDL_strcmp(const char* a0, const char* a1) {
    return FF_LAZY(Sdl, SDL_strcmp)(a0, a1);
}

void TTF_CloseFont(TTF_Font* a0) {
    FF_LAZY(Ttf, TTF_CloseFont)(a0);
}

int TTF_GlyphMetrics32(TTF_Font* a0, Uint32 a1, int* a2, int* a3, int* a4, int* a5, int* a6) {
    return FF_LAZY(Ttf, TTF_GlyphMetrics32)(a0, a1, a2, a3, a4, a5, a6);
}

int TTF_Init() {
    return FF_LAZY(Ttf, TTF_Init)();
}

// The index is a long in SDL_ttf's declaration; the int that FontSet passes is widened at the
// call.
TTF_Font* TTF_OpenFontIndex(const char* a0, int a1, long int a2) {
    return FF_LAZY(Ttf, TTF_OpenFontIndex)(a0, a1, a2);
}

// Ends the library's own state but does not unload it, so a later TTF_Init goes through the
// pointer it already has.
void TTF_Quit() {
    FF_LAZY(Ttf, TTF_Quit)();
}

// The caller owns the returned surface and frees it through SDL_FreeSurface, which lives in the
// other library; both work on the one loaded SDL.
SDL_Surface* TTF_RenderUTF8_Blended(TTF_Font* a0, const char* a1, SDL_Color a2) {
    return FF_LAZY(Ttf, TTF_RenderUTF8_Blended)(a0, a1, a2);
}

void TTF_SetFontHinting(TTF_Font* a0, int a1) {
    FF_LAZY(Ttf, TTF_SetFontHinting)(a0, a1);
}

void TTF_SetFontStyle(TTF_Font* a0, int a1) {
    FF_LAZY(Ttf, TTF_SetFontStyle)(a0, a1);
}

} // extern "C"

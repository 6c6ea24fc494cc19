# The WebAssembly build (make web): the same layers as the desktop build, with the browser's
# side of the platform (src/engine/backends/web) and a main of its own. The libraries come
# from scripts/setup-web.sh, built from Debian's sources into WEB_DEPS.
set(WEB_DEPS "${CMAKE_BINARY_DIR}/deps" CACHE PATH "WebAssembly builds of the libraries")
set(WEB_FONT "${CMAKE_BINARY_DIR}/font/finfeast-cjk.otf" CACHE FILEPATH "the font subset")
if(NOT EXISTS "${WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "no WebAssembly libraries in ${WEB_DEPS}; run scripts/setup-web.sh")
endif()

add_compile_options(-Wall -Wextra -fexceptions -Wno-deprecated-experimental-coroutine)
# <coroutine> under its standard name (compat/coroutine says why).
include_directories(BEFORE SYSTEM src/engine/backends/web/compat)
set(WEB_INCLUDES ${WEB_DEPS}/include ${WEB_DEPS}/include/SDL2)
set(WEB_LIBS
  ${WEB_DEPS}/lib/libSDL2_ttf.a ${WEB_DEPS}/lib/libfreetype.a ${WEB_DEPS}/lib/libSDL2_mixer.a
  ${WEB_DEPS}/lib/libSDL2.a ${WEB_DEPS}/lib/libbox2d.a ${WEB_DEPS}/lib/libsqlite3.a)

file(GLOB_RECURSE WEB_ENGINE_SOURCES CONFIGURE_DEPENDS src/engine/*.cpp)
# No fontconfig (the page brings its font), no PNG writer (the browser takes screenshots) and
# no libraries opened on first use (the page links SDL in).
list(FILTER WEB_ENGINE_SOURCES EXCLUDE REGEX
  ".*/backends/sdl/(FontLocator|OffscreenCanvas|SdlLibraries)\\.cpp$")
file(GLOB_RECURSE WEB_GAME_SOURCES CONFIGURE_DEPENDS src/game/*.cpp src/content/*.cpp)
file(GLOB WEB_APP_SOURCES CONFIGURE_DEPENDS src/app/*.cpp)
# The command line, the store tool and the desktop window are the desktop's.
list(FILTER WEB_APP_SOURCES EXCLUDE REGEX
  ".*/(main|Options|PrefsTool|GameSession|WindowFrontend)\\.cpp$")

add_library(finfeast_web_engine STATIC ${WEB_ENGINE_SOURCES})
target_include_directories(finfeast_web_engine PUBLIC src ${WEB_INCLUDES})
add_library(finfeast_web_game STATIC ${WEB_GAME_SOURCES})
target_link_libraries(finfeast_web_game PUBLIC finfeast_web_engine)

add_executable(finfeast ${WEB_APP_SOURCES})
target_link_libraries(finfeast PRIVATE finfeast_web_game ${WEB_LIBS})
set(WEB_SHELL ${CMAKE_SOURCE_DIR}/src/engine/backends/web/shell.html)
set(WEB_LINK_FLAGS
  -fexceptions -lidbfs.js
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sFORCE_FILESYSTEM=1 -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
  "-sEXPORTED_RUNTIME_METHODS=['UTF8ToString','FS']"
  # SDL's browser audio calls these of the runtime's library.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/src/engine/backends/web/library-funcs.json"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${WEB_FONT}@/fonts/finfeast-cjk.otf")
target_link_options(finfeast PRIVATE ${WEB_LINK_FLAGS})
file(GLOB_RECURSE WEB_ASSET_FILES CONFIGURE_DEPENDS assets/*)
set_target_properties(finfeast PROPERTIES SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/site
  LINK_DEPENDS "${WEB_FONT};${WEB_ASSET_FILES}")
# The page: the shell with the game's script in its place (this emscripten's own HTML step
# wants a minifier Debian does not ship).
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/site/index.html
  COMMAND sed "s|{{{ SCRIPT }}}|<script async src=\"finfeast.js\"></script>|"
          ${WEB_SHELL} > ${CMAKE_BINARY_DIR}/site/index.html
  DEPENDS ${WEB_SHELL} VERBATIM)
add_custom_target(finfeast_page ALL DEPENDS ${CMAKE_BINARY_DIR}/site/index.html)
add_dependencies(finfeast_page finfeast)

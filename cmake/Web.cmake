# The page: the game built with Emscripten for a browser (the web preset). The libraries it links
# are built once from Debian's source packages into build/web-deps/prefix (scripts/web-libs.sh),
# which the preset names as the place to find packages. Everything is linked statically: SDL2,
# SDL2_ttf with freetype, SDL2_mixer with WAV alone, libpng with zlib, libjpeg-turbo; the browser's
# fetch takes libcurl's place, IndexedDB SQLite's.
#
# The same layers as on desktop, less what a page cannot have: the SQLite store (the progress
# lives in IndexedDB, platform/web), libcurl's client, the demo feed's server module, the desktop's
# program. Where a page needs another body for the same class (a thread becomes main-loop work,
# a library loaded at run time is linked), platform/web has it and the desktop's source is left
# out here.

# Emscripten catches C++ exceptions only in code compiled and linked for it.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

find_package(nlohmann_json 3 REQUIRED)
find_package(SDL2 REQUIRED)
find_package(SDL2_ttf REQUIRED)
find_package(SDL2_mixer REQUIRED)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
# Built static alone, SDL2_ttf and SDL2_mixer have only their -static targets.
foreach(lib SDL2_ttf SDL2_mixer)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    set_target_properties(${lib}::${lib} PROPERTIES INTERFACE_LINK_LIBRARIES ${lib}::${lib}-static)
  endif()
endforeach()

include(cmake/Layers.cmake)
# What the desktop has and the page does not: the demo feed's server module, the Android side.
tinct_leave_out(tinct_demo_feed tinct_android)

# On desktop nlohmann-json's header is on the system's path; here every layer is given it.
tinct_library(tinct_base USES nlohmann_json::nlohmann_json EXCLUDE base/TexturePreparer.cpp)
# A page is never installed: its files are packed under /game (below), so the paths from an
# installed program to its data and modules (cmake/Install.cmake) lead nowhere and say so.
target_compile_definitions(tinct_base PRIVATE TINCT_DATA_FROM_PROGRAM="" TINCT_MODULES_FROM_PROGRAM="")
tinct_library(tinct_engine)
tinct_library(tinct_platform_api)
tinct_library(tinct_services EXCLUDE platform/store/SqlitePreferenceStore.cpp)
tinct_library(tinct_simulated_ads EXCLUDE platform/ads/AdEventThread.cpp)
tinct_library(tinct_assets USES PNG::PNG SDL2::SDL2)
tinct_library(tinct_http USES PNG::PNG JPEG::JPEG
              EXCLUDE platform/http/CurlHttpClient.cpp platform/http/CurlLibrary.cpp platform/http/CurlTransfer.cpp)
tinct_library(tinct_demo USES SDL2::SDL2)
tinct_library(tinct_headless)
tinct_library(tinct_sdl USES SDL2::SDL2 SDL2_ttf::SDL2_ttf PNG::PNG SDL2_mixer::SDL2_mixer
              EXCLUDE platform/sdl/MixerLibrary.cpp)
tinct_library(tinct_web)
tinct_library(tinct_ads)
tinct_library(tinct_core)
tinct_library(tinct_shell)
tinct_library(tinct_motion)
tinct_library(tinct_flow)
tinct_library(tinct_play)
# The page's memory figure is app/web's.
tinct_library(tinct_driver EXCLUDE app/driver/MemoryUse.cpp)
# The desktop's start stays out (its stores, its downloads, its signals and its data folder): the
# page's is app/web's BrowserRun.
tinct_library(tinct_program EXCLUDE app/program/main.cpp app/program/Program.cpp app/program/Run.cpp
              app/program/RunDevices.cpp app/program/ServicesInstalled.cpp app/program/FeedSource.cpp
              app/program/MonkeyFolder.cpp app/program/StopSignals.cpp app/program/RunSeed.cpp)
target_compile_definitions(tinct_program PRIVATE TINCT_VERSION="${PROJECT_VERSION}" TINCT_SOURCE_DIR="/game")
tinct_library(tinct_page EXCLUDE app/web/main.cpp)

# build/web/: the page (index.html), its script (tinct-page.js), the program's loader (tinct.js),
# the module (tinct.wasm) and the packed files (tinct.data): the scenes, the assets and the
# typeface the game draws its text with, at the path it opens it by (a page has no system fonts).
set(TINCT_WEB_DIR ${PROJECT_SOURCE_DIR}/build/web CACHE PATH "Where the page is put together")
add_executable(tinct app/web/main.cpp)
target_link_libraries(tinct PRIVATE tinct_page)
target_compile_definitions(tinct PRIVATE TINCT_VERSION="${PROJECT_VERSION}")
set(tinct_font /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
target_link_options(tinct PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
  # Helpers of the runtime that SDL's JavaScript calls (platform/web/runtime-helpers.js).
  "SHELL:--js-library ${PROJECT_SOURCE_DIR}/platform/web/runtime-helpers.js"
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=tinct_runtime_helpers
  # The downloads, through the browser's fetch (platform/web/FetchHttpClient.h).
  "SHELL:--js-library ${PROJECT_SOURCE_DIR}/platform/web/browser-fetch.js"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/scenes@/game/scenes"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/game/assets"
  "SHELL:--exclude-file ${PROJECT_SOURCE_DIR}/assets/feed"
  "SHELL:--preload-file ${tinct_font}@${tinct_font}")
set_target_properties(tinct PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${TINCT_WEB_DIR})
set_property(TARGET tinct APPEND PROPERTY LINK_DEPENDS ${tinct_font} ${PROJECT_SOURCE_DIR}/platform/web/runtime-helpers.js
             ${PROJECT_SOURCE_DIR}/platform/web/browser-fetch.js)
# The page's own files beside the program, and the two that name the build by a hash of them
# all (index.html and the service worker), whenever the program or one of them changes.
file(GLOB tinct_page_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/platform/web/page/*)
set(tinct_page_outputs)
foreach(file IN LISTS tinct_page_files)
  get_filename_component(name ${file} NAME)
  list(APPEND tinct_page_outputs ${TINCT_WEB_DIR}/${name})
endforeach()
add_custom_command(OUTPUT ${tinct_page_outputs}
                   DEPENDS tinct ${tinct_page_files} ${PROJECT_SOURCE_DIR}/cmake/WebPage.cmake
                   COMMAND ${CMAKE_COMMAND} -DPAGE_DIR=${PROJECT_SOURCE_DIR}/platform/web/page
                           -DWEB_DIR=${TINCT_WEB_DIR} -P ${PROJECT_SOURCE_DIR}/cmake/WebPage.cmake)
add_custom_target(tinct_page_files ALL DEPENDS ${tinct_page_outputs})

tinct_check_layers()

# The floor of the page's first-frame figure (make web-bench): a bare SDL page by the same
# toolchain and libraries, put together in build/web-bare/ to be served as the game's page is.
set(TINCT_WEB_BARE_DIR ${PROJECT_SOURCE_DIR}/build/web-bare CACHE PATH "Where the bare SDL page is put together")
add_executable(bare-page bench/floor/BarePage.cpp)
target_link_libraries(bare-page PRIVATE SDL2::SDL2)
target_link_options(bare-page PRIVATE -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web)
set_target_properties(bare-page PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${TINCT_WEB_BARE_DIR})
add_custom_command(OUTPUT ${TINCT_WEB_BARE_DIR}/index.html DEPENDS ${PROJECT_SOURCE_DIR}/bench/floor/bare-page.html
                   COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/bench/floor/bare-page.html
                           ${TINCT_WEB_BARE_DIR}/index.html)
add_custom_target(bare-page-html ALL DEPENDS ${TINCT_WEB_BARE_DIR}/index.html)

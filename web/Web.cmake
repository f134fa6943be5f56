# The browser build: the game's libraries and its web entry compiled by emscripten against the
# libraries scripts/web-deps.sh built into MEALTIDE_WEB_PREFIX. Output: mealtide.js, mealtide.wasm
# and mealtide.data (levels and fonts) beside the hand-written page web/index.html.
if(DEFINED ENV{MEALTIDE_WEB_DEPS})
  set(default_web_deps "$ENV{MEALTIDE_WEB_DEPS}")
else()
  set(default_web_deps "$ENV{HOME}/.cache/mealtide-web")
endif()
set(MEALTIDE_WEB_PREFIX "${default_web_deps}/prefix" CACHE PATH "Libraries built by scripts/web-deps.sh")
set(prefix ${MEALTIDE_WEB_PREFIX})

# Exceptions in wasm itself (the game reports faults by them); tail calls keep the frame tasks'
# symmetric transfer in constant stack. The toolchain's libc++ has its coroutine library only as
# <experimental/coroutine> (engine/Coroutine.h), which clang 14 warns about on every use.
add_compile_options(-fwasm-exceptions -mtail-call -Wno-deprecated-experimental-coroutine)
# -Os at the link too: it runs the optimiser over the whole program and minifies the JS.
add_link_options(-fwasm-exceptions -mtail-call -Os)
# Before the toolchain's own include/SDL, which is not SDL2.
include_directories(BEFORE ${prefix}/include/SDL2)
include_directories(SYSTEM ${prefix}/include)

# The same folder libraries as the desktop build (cmake/Layers.cmake), platform/web/ included.
mealtide_folder_libraries()
target_compile_definitions(mealtide_engine PUBLIC GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL)
# This emscripten's -Os inlines nothing at all (it adds -fno-inline-functions), not even a vector's
# size(): the hint's search ran 4 to 5 times slower in Chromium than on the desktop. The solver,
# which the hint runs for up to a second of frames, is built for speed, inlining included: 6 KB
# more of download.
target_compile_options(mealtide_solver PRIVATE -O2 -finline-functions)

# The fonts, cut down to the letters the game's labels use: the full faces would be most of the download.
# The system's python, which has the fonttools package (scripts/web-deps.sh).
find_program(PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(web_fonts ${CMAKE_BINARY_DIR}/web-assets/fonts)
set(font_files "")
foreach(face DejaVuSans DejaVuSans-Bold)
  add_custom_command(OUTPUT ${web_fonts}/${face}.ttf
    COMMAND ${CMAKE_COMMAND} -E make_directory ${web_fonts}
    COMMAND ${PYTHON3} -m fontTools.subset ${CMAKE_SOURCE_DIR}/assets/fonts/${face}.ttf --output-file=${web_fonts}/${face}.ttf
            --unicodes=U+0020-007E,U+00A0-00FF,U+2013-2014,U+2018-201D,U+2022,U+2026,U+2190-2193,U+2713,U+2715,U+FFFD
            --layout-features=kern --no-hinting --desubroutinize
    DEPENDS ${CMAKE_SOURCE_DIR}/assets/fonts/${face}.ttf VERBATIM)
  list(APPEND font_files ${web_fonts}/${face}.ttf)
endforeach()
add_custom_target(web_fonts DEPENDS ${font_files})

add_executable(mealtide ${CMAKE_SOURCE_DIR}/src/app/WebMain.cpp ${CMAKE_SOURCE_DIR}/src/app/GameWindow.cpp)
add_dependencies(mealtide web_fonts)
target_link_libraries(mealtide PRIVATE mealtide_platform
  ${prefix}/lib/libSDL2_ttf.a ${prefix}/lib/libfreetype.a ${prefix}/lib/libSDL2.a ${prefix}/lib/libsqlite3.a)
target_link_options(mealtide PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web
  -sEXPORTED_RUNTIME_METHODS=FS,ccall -lidbfs.js
  # SDL's sound calls these from its own JavaScript, which the linker does not see. From a file:
  # CMake would double the dollar signs of their names on the command line.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/sdl-library-functions.json"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets/levels@/assets/levels"
  "SHELL:--preload-file ${web_fonts}@/assets/fonts")
set_target_properties(mealtide PROPERTIES SUFFIX ".js")
# The site around the game (web/site.mjs), made again whenever the game is linked or a file of the
# site changes. Node is emscripten's own, found beside it.
find_program(NODE node REQUIRED NO_CMAKE_FIND_ROOT_PATH)
file(GLOB web_icons CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/icons/*.png)
set(site_sources ${CMAKE_SOURCE_DIR}/web/site.mjs ${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_SOURCE_DIR}/web/service-worker.js
  ${CMAKE_SOURCE_DIR}/web/manifest.webmanifest ${web_icons})
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/service-worker.js ${CMAKE_BINARY_DIR}/index.html
  COMMAND ${NODE} ${CMAKE_SOURCE_DIR}/web/site.mjs ${CMAKE_SOURCE_DIR}/web ${CMAKE_BINARY_DIR}
  DEPENDS mealtide ${site_sources} VERBATIM)
add_custom_target(web_site ALL DEPENDS ${CMAKE_BINARY_DIR}/service-worker.js)

# The hint's slowest answers per shipped level in the browser's engine (bench/hint_answers.cpp),
# compiled as the game is: `make web-hint-answers` runs it in headless Chromium
# (web/hint-answers.mjs). Built only when asked for.
add_executable(hint_answers EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/bench/hint_answers.cpp)
target_link_libraries(hint_answers PRIVATE mealtide_game)
target_link_options(hint_answers PRIVATE -sENVIRONMENT=web,node -sALLOW_MEMORY_GROWTH=1 -sMODULARIZE=1
  -sEXPORT_NAME=HintAnswers -sEXPORTED_RUNTIME_METHODS=ccall
  "SHELL:--embed-file ${CMAKE_SOURCE_DIR}/assets/levels@/assets/levels")
set_target_properties(hint_answers PROPERTIES SUFFIX ".js")

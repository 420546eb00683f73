# The browser build, configured with Emscripten's emcmake (see scripts/web):
# the game as endless-gambit.js and .wasm in site/ of the build folder, with
# our page, the fonts it draws with and their licence beside it.

set(EG_WEB_SITE ${CMAKE_BINARY_DIR}/site)
# Where the page's in-memory file system holds the text resources.
set(EG_WEB_RESOURCE_DIR /resources)
set(EG_WEB_FONT_DIR /usr/share/fonts/truetype/dejavu CACHE PATH
    "Where DejaVuSans.ttf and DejaVuSans-Bold.ttf are copied from (Debian's fonts-dejavu-core)")
set(EG_WEB_FONT_LICENCE /usr/share/doc/fonts-dejavu-core/copyright CACHE FILEPATH
    "The DejaVu fonts' licence, shipped beside them")

# Debian's Emscripten 3.1.6 brings libc++ 13, which has coroutines only as
# the TS header: a <coroutine> of ours stands in (src/backends/web/compat).
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/src/backends/web/compat)
add_compile_options(-Wno-deprecated-experimental-coroutine)

# A program of the page: NAME.js and NAME.wasm in site/, with the web
# backend's scripts ahead of it and the resources in its file system.
function(eg_web_page target)
  set(scripts "")
  foreach(script IN LISTS EG_WEB_SCRIPTS)
    list(APPEND scripts "SHELL:--pre-js ${script}")
  endforeach()
  set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${EG_WEB_SITE})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${EG_WEB_SCRIPTS})
  target_link_options(${target} PRIVATE ${scripts}
    -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1
    -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString,FS
    "SHELL:--embed-file ${CMAKE_SOURCE_DIR}/resources@${EG_WEB_RESOURCE_DIR}")
endfunction()

# The page's icons are drawn from its SVGs by librsvg's rsvg-convert
# (Debian's librsvg2-bin), its fonts cut down by fontTools' pyftsubset
# (Debian's fonttools).
find_program(EG_RSVG_CONVERT rsvg-convert)
if(NOT EG_RSVG_CONVERT)
  message(FATAL_ERROR "No rsvg-convert, which draws the page's icons: install Debian's librsvg2-bin")
endif()
find_program(EG_PYFTSUBSET pyftsubset)
if(NOT EG_PYFTSUBSET)
  message(FATAL_ERROR "No pyftsubset, which cuts the page's fonts down: install Debian's fonttools")
endif()

# The page, its icons, the fonts and the service worker, stamped with the
# build, next to the programs; after every build of them.
function(eg_web_site)
  add_custom_target(eg_web_site ALL
    COMMAND ${CMAKE_COMMAND} -DEG_SOURCE_DIR=${CMAKE_SOURCE_DIR} -DEG_SITE=${EG_WEB_SITE}
            -DEG_FONT_DIR=${EG_WEB_FONT_DIR} -DEG_FONT_LICENCE=${EG_WEB_FONT_LICENCE}
            -DEG_RSVG=${EG_RSVG_CONVERT} -DEG_FONT_SUBSET=${EG_PYFTSUBSET}
            -P ${CMAKE_SOURCE_DIR}/cmake/WebSite.cmake
    COMMENT "Putting the page together in ${EG_WEB_SITE}"
    VERBATIM)
  add_dependencies(eg_web_site ${ARGN})
endfunction()

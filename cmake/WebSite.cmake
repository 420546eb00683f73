# Puts the page together beside the programs the build made in EG_SITE:
# web/'s files, the two DejaVu faces with their licence in fonts/, and the
# service worker stamped with a hash of everything it keeps, so that a new
# build replaces what a browser kept of the last one.
#   cmake -DEG_SOURCE_DIR=<repo> -DEG_SITE=<dir> -DEG_FONT_DIR=<dir> -DEG_FONT_LICENCE=<file> -P cmake/WebSite.cmake
cmake_minimum_required(VERSION 3.25)

foreach(var EG_SOURCE_DIR EG_SITE EG_FONT_DIR EG_FONT_LICENCE)
  if(NOT ${var})
    message(FATAL_ERROR "WebSite: set ${var}")
  endif()
endforeach()

set(page index.html bench.html manifest.webmanifest icon.svg)
foreach(file IN LISTS page)
  file(COPY_FILE ${EG_SOURCE_DIR}/web/${file} ${EG_SITE}/${file} ONLY_IF_DIFFERENT)
endforeach()

file(MAKE_DIRECTORY ${EG_SITE}/fonts)
foreach(face DejaVuSans.ttf DejaVuSans-Bold.ttf)
  if(NOT EXISTS ${EG_FONT_DIR}/${face})
    message(FATAL_ERROR "No ${EG_FONT_DIR}/${face}: install Debian's fonts-dejavu-core, or set EG_WEB_FONT_DIR")
  endif()
  file(COPY_FILE ${EG_FONT_DIR}/${face} ${EG_SITE}/fonts/${face} ONLY_IF_DIFFERENT)
endforeach()
if(NOT EXISTS ${EG_FONT_LICENCE})
  message(FATAL_ERROR "No ${EG_FONT_LICENCE}: install Debian's fonts-dejavu-core, or set EG_WEB_FONT_LICENCE")
endif()
file(COPY_FILE ${EG_FONT_LICENCE} ${EG_SITE}/fonts/LICENSE.txt ONLY_IF_DIFFERENT)

# What the game needs offline, as the service worker's list.
set(kept index.html manifest.webmanifest icon.svg endless-gambit.js endless-gambit.wasm
         fonts/DejaVuSans.ttf fonts/DejaVuSans-Bold.ttf fonts/LICENSE.txt)
set(hashes "")
set(EG_FILES "")
foreach(file IN LISTS kept)
  if(NOT EXISTS ${EG_SITE}/${file})
    message(FATAL_ERROR "WebSite: ${EG_SITE}/${file} is missing")
  endif()
  file(SHA256 ${EG_SITE}/${file} hash)
  string(APPEND hashes "${hash}")
  string(APPEND EG_FILES "\n  \"${file}\",")
endforeach()
string(SHA256 EG_BUILD "${hashes}")
string(SUBSTRING "${EG_BUILD}" 0 16 EG_BUILD)
configure_file(${EG_SOURCE_DIR}/web/service-worker.js ${EG_SITE}/service-worker.js @ONLY)

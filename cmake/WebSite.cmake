# Puts the page together beside the programs the build made in EG_SITE:
# web/'s files, the icons of an installed page drawn from web/'s two SVGs,
# the two DejaVu faces, cut down, with their licence in fonts/, and the service worker
# stamped with a hash of everything it keeps, so that a new build replaces
# what a browser kept of the last one.
#   cmake -DEG_SOURCE_DIR=<repo> -DEG_SITE=<dir> -DEG_FONT_DIR=<dir> -DEG_FONT_LICENCE=<file>
#         -DEG_RSVG=<rsvg-convert> -DEG_FONT_SUBSET=<pyftsubset> -P cmake/WebSite.cmake
cmake_minimum_required(VERSION 3.25)

foreach(var EG_SOURCE_DIR EG_SITE EG_FONT_DIR EG_FONT_LICENCE EG_RSVG EG_FONT_SUBSET)
  if(NOT ${var})
    message(FATAL_ERROR "WebSite: set ${var}")
  endif()
endforeach()

set(page index.html bench.html manifest.webmanifest icon.svg)
foreach(file IN LISTS page)
  file(COPY_FILE ${EG_SOURCE_DIR}/web/${file} ${EG_SITE}/${file} ONLY_IF_DIFFERENT)
endforeach()

# The PNG icons a phone's home screen and the browser's install ask for,
# drawn again only when their SVG changed.
foreach(icon "icon.svg;192;icon-192.png" "icon.svg;512;icon-512.png" "icon-maskable.svg;512;icon-maskable-512.png")
  list(GET icon 0 svg)
  list(GET icon 1 pixels)
  list(GET icon 2 png)
  if(NOT EXISTS ${EG_SITE}/${png} OR ${EG_SOURCE_DIR}/web/${svg} IS_NEWER_THAN ${EG_SITE}/${png})
    execute_process(COMMAND ${EG_RSVG} --width ${pixels} --height ${pixels} --output ${EG_SITE}/${png}
                            ${EG_SOURCE_DIR}/web/${svg}
                    RESULT_VARIABLE drawn)
    if(NOT drawn EQUAL 0)
      message(FATAL_ERROR "WebSite: ${EG_RSVG} could not draw ${png} from web/${svg}")
    endif()
  endif()
endforeach()

# The faces cut down to the characters a game's text can hold, a quarter
# of their size (the page's largest files else): Latin with its first
# supplements, punctuation and spaces (a culture's group separators),
# currency, letterlike signs, arrows, mathematical signs, technical ones,
# shapes, the chess pieces' symbols, dingbats, and the replacement mark.
set(kept_characters "U+0020-007E,U+00A0-017F,U+2000-206F,U+2070-20CF,U+2100-214F,U+2190-23FF,U+25A0-27BF,U+FFFD")
file(MAKE_DIRECTORY ${EG_SITE}/fonts)
foreach(face DejaVuSans.ttf DejaVuSans-Bold.ttf)
  if(NOT EXISTS ${EG_FONT_DIR}/${face})
    message(FATAL_ERROR "No ${EG_FONT_DIR}/${face}: install Debian's fonts-dejavu-core, or set EG_WEB_FONT_DIR")
  endif()
  if(NOT EXISTS ${EG_SITE}/fonts/${face} OR ${EG_FONT_DIR}/${face} IS_NEWER_THAN ${EG_SITE}/fonts/${face}
     OR ${CMAKE_CURRENT_LIST_FILE} IS_NEWER_THAN ${EG_SITE}/fonts/${face})
    execute_process(COMMAND ${EG_FONT_SUBSET} ${EG_FONT_DIR}/${face} --unicodes=${kept_characters}
                            --layout-features=* --output-file=${EG_SITE}/fonts/${face}
                    RESULT_VARIABLE cut ERROR_VARIABLE said)
    if(NOT cut EQUAL 0)
      message(FATAL_ERROR "WebSite: ${EG_FONT_SUBSET} could not cut ${face} down: ${said}")
    endif()
  endif()
endforeach()
if(NOT EXISTS ${EG_FONT_LICENCE})
  message(FATAL_ERROR "No ${EG_FONT_LICENCE}: install Debian's fonts-dejavu-core, or set EG_WEB_FONT_LICENCE")
endif()
file(COPY_FILE ${EG_FONT_LICENCE} ${EG_SITE}/fonts/LICENSE.txt ONLY_IF_DIFFERENT)

# What the game needs offline, as the service worker's list.
set(kept index.html manifest.webmanifest icon.svg icon-192.png icon-512.png icon-maskable-512.png
         endless-gambit.js endless-gambit.wasm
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

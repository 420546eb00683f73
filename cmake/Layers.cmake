# The layers of src/ and the includes each may make: the table the layer
# check holds every #include to. A layer may include itself and the layers
# listed after it, nothing else, so dependencies only point down.
#
#   layer     folders of src/                               may include
#   platform  platform/                                      -
#   image     platform/image/                                platform
#   game      board/ ai/ spawning/ items/ flow/ menus/ ads/  platform
#   scenes    scenes/                                        game platform
#   art       art/                                           game image platform
#   sdl       platform/sdl/                                  image platform, and SDL
#   web       platform/web/                                  image platform, and Emscripten
#   app       app/                                           every layer
#
# Only the sdl layer includes SDL headers, and only the web layer those of
# Emscripten; the main tests (tests/) include neither SDL nor the sdl
# layer, so they build and run without SDL.

set(EG_LAYERS platform image game scenes art sdl web app)

# Folder prefixes, the longest match deciding (platform/sdl/ is sdl, not platform).
set(EG_LAYER_FOLDERS_platform "platform/")
set(EG_LAYER_FOLDERS_image "platform/image/")
set(EG_LAYER_FOLDERS_game "board/;ai/;spawning/;items/;flow/;menus/;ads/")
set(EG_LAYER_FOLDERS_scenes "scenes/")
set(EG_LAYER_FOLDERS_art "art/")
set(EG_LAYER_FOLDERS_sdl "platform/sdl/")
set(EG_LAYER_FOLDERS_web "platform/web/")
set(EG_LAYER_FOLDERS_app "app/")

set(EG_LAYER_USES_platform "")
set(EG_LAYER_USES_image "platform")
set(EG_LAYER_USES_game "platform")
set(EG_LAYER_USES_scenes "game;platform")
set(EG_LAYER_USES_art "game;image;platform")
set(EG_LAYER_USES_sdl "image;platform")
set(EG_LAYER_USES_web "image;platform")
set(EG_LAYER_USES_app "scenes;game;art;sdl;web;image;platform")

set(EG_LAYER_USES_SDL sdl)
set(EG_LAYER_USES_EMSCRIPTEN web)

# The layer of a path relative to src/ ("board/Map.h"), or "" outside them.
function(eg_layer_of path out)
  set(best "")
  set(bestLength 0)
  foreach(layer IN LISTS EG_LAYERS)
    foreach(folder IN LISTS EG_LAYER_FOLDERS_${layer})
      string(LENGTH "${folder}" length)
      string(SUBSTRING "${path}" 0 ${length} head)
      if(head STREQUAL folder AND length GREATER bestLength)
        set(best ${layer})
        set(bestLength ${length})
      endif()
    endforeach()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

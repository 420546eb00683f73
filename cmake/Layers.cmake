# The layers of src/ and the includes each may make: the table the layer
# check holds every #include to. A layer may include itself and the layers
# it lists, nothing else; the rows run from the ground up, and every layer
# lists only rows below it, so dependencies only point down.
#
#   layer     folder of src/   may include
#   engine    engine/          -
#   image     image/           engine
#   draw      draw/            image engine
#   types     types/           engine
#   spawning  spawning/        types engine
#   items     items/           types engine
#   board     board/           spawning items types engine
#   ai        ai/              board spawning items types engine
#   menus     menus/           items types engine
#   ads       ads/             types engine
#   flow      flow/            ads menus ai board spawning items types engine
#   scenes    scenes/          every game layer, engine
#   art       art/             every game layer, image engine
#   sdl       backends/sdl/    draw image engine, and SDL
#   web       backends/web/    draw image engine, and Emscripten
#   app       app/             every layer
#
# Only the sdl layer includes SDL headers, and only the web layer those of
# Emscripten; the main tests (tests/) include neither SDL nor the sdl
# layer, so they build and run without SDL. An include the table forbids
# but that cannot go yet stands in cmake/LayerAllowList.cmake.

set(EG_LAYERS engine image draw types spawning items board ai menus ads flow scenes art sdl web app)
set(EG_GAME_LAYERS flow ads menus ai board spawning items types)

# Folder prefixes, the longest match deciding.
set(EG_LAYER_FOLDERS_engine "engine/")
set(EG_LAYER_FOLDERS_image "image/")
set(EG_LAYER_FOLDERS_draw "draw/")
set(EG_LAYER_FOLDERS_types "types/")
set(EG_LAYER_FOLDERS_spawning "spawning/")
set(EG_LAYER_FOLDERS_items "items/")
set(EG_LAYER_FOLDERS_board "board/")
set(EG_LAYER_FOLDERS_ai "ai/")
set(EG_LAYER_FOLDERS_menus "menus/")
set(EG_LAYER_FOLDERS_ads "ads/")
set(EG_LAYER_FOLDERS_flow "flow/")
set(EG_LAYER_FOLDERS_scenes "scenes/")
set(EG_LAYER_FOLDERS_art "art/")
set(EG_LAYER_FOLDERS_sdl "backends/sdl/")
set(EG_LAYER_FOLDERS_web "backends/web/")
set(EG_LAYER_FOLDERS_app "app/")

set(EG_LAYER_USES_engine "")
set(EG_LAYER_USES_image "engine")
set(EG_LAYER_USES_draw "image;engine")
set(EG_LAYER_USES_types "engine")
set(EG_LAYER_USES_spawning "types;engine")
set(EG_LAYER_USES_items "types;engine")
set(EG_LAYER_USES_board "spawning;items;types;engine")
set(EG_LAYER_USES_ai "board;spawning;items;types;engine")
set(EG_LAYER_USES_menus "items;types;engine")
set(EG_LAYER_USES_ads "types;engine")
set(EG_LAYER_USES_flow "ads;menus;ai;board;spawning;items;types;engine")
set(EG_LAYER_USES_scenes "${EG_GAME_LAYERS};engine")
set(EG_LAYER_USES_art "${EG_GAME_LAYERS};image;engine")
set(EG_LAYER_USES_sdl "draw;image;engine")
set(EG_LAYER_USES_web "draw;image;engine")
set(EG_LAYER_USES_app "scenes;${EG_GAME_LAYERS};art;sdl;web;draw;image;engine")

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

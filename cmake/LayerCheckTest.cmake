# Plants wrong-way includes in a scratch copy of the sources and expects
# the build of the layer that holds them to fail, naming the include; the
# copy as it is must pass. Run by CTest:
#   cmake -DEG_SOURCE_DIR=<repo> -DEG_SCRATCH=<dir> -DEG_GENERATOR=<gen> -P cmake/LayerCheckTest.cmake
cmake_minimum_required(VERSION 3.25)

foreach(var EG_SOURCE_DIR EG_SCRATCH EG_GENERATOR)
  if(NOT ${var})
    message(FATAL_ERROR "LayerCheckTest: set ${var}")
  endif()
endforeach()

set(copy ${EG_SCRATCH}/source)
set(build ${EG_SCRATCH}/build)
file(REMOVE_RECURSE ${EG_SCRATCH})
file(MAKE_DIRECTORY ${copy})
file(COPY ${EG_SOURCE_DIR}/CMakeLists.txt ${EG_SOURCE_DIR}/cmake ${EG_SOURCE_DIR}/src DESTINATION ${copy})

execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${copy} -B ${build} -G ${EG_GENERATOR}
          -DEG_BUILD_TESTS=OFF -DEG_BUILD_BENCH=OFF -DEG_WITH_SDL=OFF
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The scratch copy does not configure:\n${output}")
endif()

function(eg_build target out_result out_output)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${build} --target ${target}
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(${out_result} ${result} PARENT_SCOPE)
  set(${out_output} "${output}" PARENT_SCOPE)
endfunction()

eg_build(eg_layer_check result output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The layer check fails on the sources as they are:\n${output}")
endif()

# Each case: the file, the include planted at its end (a system header in
# <>), and the target whose build must fail. The web layer builds only for
# the browser; the check itself covers it everywhere.
set(cases
  "src/engine/Scene.cpp|board/Map.h|eg_engine"
  "src/image/Pixmap.cpp|types/Team.h|eg_image"
  "src/image/Pixmap.cpp|draw/ScreenPlacement.h|eg_image"
  "src/draw/WorldDrawList.cpp|backends/sdl/SceneDrawer.h|eg_draw"
  "src/types/SpriteNames.cpp|items/Collectable.h|eg_types"
  "src/spawning/CustomScore.cpp|items/Collectable.h|eg_spawning"
  "src/items/MiniShop.cpp|board/Map.h|eg_items"
  "src/board/Tile.cpp|ai/EnemyAi.h|eg_board"
  "src/ai/EnemyAi.cpp|menus/UpperBar.h|eg_ai"
  "src/menus/UpperBar.cpp|ads/AdSettings.h|eg_menus"
  "src/ads/AdSettings.cpp|menus/UpperBar.h|eg_ads"
  "src/menus/QuitWindow.cpp|flow/GameManager.h|eg_menus"
  "src/ads/AdsInitializer.cpp|flow/GameManager.h|eg_ads"
  "src/flow/CameraHandler.cpp|scenes/GameScenes.h|eg_flow"
  "src/board/Tile.cpp|app/StateDump.h|eg_board"
  "src/backends/web/PageCanvas.cpp|flow/GameManager.h|eg_layer_check"
  "src/board/Map.cpp|<emscripten.h>|eg_layer_check")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 file)
  list(GET parts 1 header)
  list(GET parts 2 target)
  if(header MATCHES "^<")
    set(written "${header}")
  else()
    set(written "\"${header}\"")
  endif()
  file(READ ${copy}/${file} original)
  file(APPEND ${copy}/${file} "#include ${written}\n")
  eg_build(${target} result output)
  file(WRITE ${copy}/${file} "${original}")
  if(result EQUAL 0)
    message(FATAL_ERROR "${file} including ${written} still builds ${target}:\n${output}")
  endif()
  string(FIND "${output}" "${file} includes ${written}" at)
  if(at LESS 0)
    message(FATAL_ERROR "The build of ${target} failed, but not for ${file} including ${written}:\n${output}")
  endif()
  message(STATUS "${file} including ${written}: the build of ${target} fails, as it should")
endforeach()
file(REMOVE_RECURSE ${EG_SCRATCH})

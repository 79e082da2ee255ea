# The stage workbook is built from the map sheets, one CSV file per sheet in
# content/maps/, and the game reads it from an assets folder in the build tree.
#
# <build>/assets is where every binary of the build looks first: the game
# (<build>/hoseplay) finds it beside itself, tests, benchmarks and tools one
# folder up. It holds the packed workbook, mapdata/mapdata.json, and links to
# the other entries of the source assets/, so edits to those are seen without
# a rebuild.
#
# The packer is a small C++ tool (tools/pack_maps) rather than a CMake script:
# it checks that every sheet is UTF-8, which a script can't do on the bytes,
# and a bad sheet fails the build with its file and line (see the tool).

add_executable(pack_maps ${PROJECT_SOURCE_DIR}/tools/pack_maps/PackMaps.cpp)
target_link_libraries(pack_maps PRIVATE nlohmann_json::nlohmann_json)
if(EMSCRIPTEN)
  # The browser build runs the packer under node: it reads and writes the real files.
  target_link_options(pack_maps PRIVATE -sNODERAWFS=1)
endif()

set(HOSEPLAY_BUILD_ASSETS ${CMAKE_BINARY_DIR}/assets)
file(MAKE_DIRECTORY ${HOSEPLAY_BUILD_ASSETS})
# Re-globbed on every build, so a new folder under assets/ gets its link.
file(GLOB asset_entries CONFIGURE_DEPENDS LIST_DIRECTORIES true RELATIVE ${PROJECT_SOURCE_DIR}/assets
     ${PROJECT_SOURCE_DIR}/assets/*)
foreach(entry IN LISTS asset_entries)
  if(NOT entry STREQUAL "mapdata")
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/assets/${entry} ${HOSEPLAY_BUILD_ASSETS}/${entry} SYMBOLIC)
  endif()
endforeach()

set(maps_dir ${PROJECT_SOURCE_DIR}/content/maps)
file(GLOB map_sheets CONFIGURE_DEPENDS ${maps_dir}/*.csv)
set(workbook ${HOSEPLAY_BUILD_ASSETS}/mapdata/mapdata.json)
add_custom_command(
  OUTPUT ${workbook}
  COMMAND pack_maps ${maps_dir} ${workbook}
  DEPENDS pack_maps ${maps_dir}/sheets.txt ${map_sheets}
  COMMENT "Packing the map sheets of content/maps into the stage workbook"
  VERBATIM)
add_custom_target(maps_workbook ALL DEPENDS ${workbook})

# The saved winning shots that `--autoplay` replays (game/dev/AutoPlayer.h),
# linked from the scripts the tests replay: assets/wins/<MAP>.txt for the
# catalogue maps, assets/wins/stage<N>.txt for the first stages.
set(wins_dir ${HOSEPLAY_BUILD_ASSETS}/wins)
file(MAKE_DIRECTORY ${wins_dir})
file(GLOB map_wins CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/content/maps/scripts/*.txt)
foreach(win IN LISTS map_wins)
  get_filename_component(name ${win} NAME)
  file(CREATE_LINK ${win} ${wins_dir}/${name} SYMBOLIC)
endforeach()
set(stage_scripts ${PROJECT_SOURCE_DIR}/tests/content/scenes/scripts)
foreach(n RANGE 1 9)
  if(EXISTS ${stage_scripts}/stage${n}_win.txt)
    file(CREATE_LINK ${stage_scripts}/stage${n}_win.txt ${wins_dir}/stage${n}.txt SYMBOLIC)
  endif()
endforeach()
if(EXISTS ${stage_scripts}/bonus01_perfect.txt)
  file(CREATE_LINK ${stage_scripts}/bonus01_perfect.txt ${wins_dir}/BONUS01.txt SYMBOLIC)
endif()

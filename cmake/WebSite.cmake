# The page: hoseplay.js, hoseplay.wasm and hoseplay.data (the fonts and the
# game's data files, in the page's file system where the native game finds
# them) beside web/'s shell, with the bundled settings host in host/ to be
# served from the same origin. The whole folder is the site: any static host
# serves it as it is (no threads, so no isolation headers).
set(HOSEPLAY_WEB_SITE "${PROJECT_SOURCE_DIR}/build-web/site" CACHE PATH "Where the page is assembled")
set(web_fonts ${CMAKE_BINARY_DIR}/web-fonts)

# The fonts, cut down to the characters the game's texts use, at the paths the
# native game opens them from (engine/ui/Font.cpp).
set(font_dejavu /usr/share/fonts/truetype/dejavu)
set(font_japanese /usr/share/fonts/opentype/ipafont-gothic/ipag.ttf)
if(NOT EXISTS ${font_japanese})
  set(font_japanese /usr/share/fonts/truetype/fonts-japanese-gothic.ttf)
endif()
file(GLOB_RECURSE text_sources CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/game/*.cpp ${PROJECT_SOURCE_DIR}/game/*.h
  ${PROJECT_SOURCE_DIR}/content/*.cpp ${PROJECT_SOURCE_DIR}/content/*.h
  ${PROJECT_SOURCE_DIR}/assets/*.json ${PROJECT_SOURCE_DIR}/assets/*.csv)
set(web_font_files ${web_fonts}/DejaVuSans.ttf ${web_fonts}/DejaVuSans-Bold.ttf ${web_fonts}/ipag.ttf)
add_custom_command(
  OUTPUT ${web_font_files}
  COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/scripts/web/subset-fonts.py ${web_fonts}
          --texts ${PROJECT_SOURCE_DIR}/game ${PROJECT_SOURCE_DIR}/content ${PROJECT_SOURCE_DIR}/assets
          --font ${font_dejavu}/DejaVuSans.ttf=DejaVuSans.ttf
                 ${font_dejavu}/DejaVuSans-Bold.ttf=DejaVuSans-Bold.ttf
                 ${font_japanese}=ipag.ttf
  DEPENDS ${PROJECT_SOURCE_DIR}/scripts/web/subset-fonts.py ${text_sources}
  COMMENT "Cutting the page's fonts down to the game's characters"
  VERBATIM)
add_custom_target(web_fonts DEPENDS ${web_font_files})
add_dependencies(hoseplay web_fonts)

file(GLOB_RECURSE packaged_assets CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
set_property(TARGET hoseplay APPEND PROPERTY LINK_DEPENDS ${web_font_files} ${packaged_assets}
             ${CMAKE_BINARY_DIR}/assets/mapdata/mapdata.json)
target_link_options(hoseplay PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sFETCH=1
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  # What web/page.js uses before main: the file system, the environment, and holding the start.
  -sEXPORTED_RUNTIME_METHODS=FS,ENV,addRunDependency,removeRunDependency
  # SDL2's browser code calls these emscripten helpers (its port would add
  # them); from a file, as make and the shell would each eat a '$'.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/sdl2-js-helpers.json"
  "SHELL:--preload-file ${web_fonts}/DejaVuSans.ttf@${font_dejavu}/DejaVuSans.ttf"
  "SHELL:--preload-file ${web_fonts}/DejaVuSans-Bold.ttf@${font_dejavu}/DejaVuSans-Bold.ttf"
  "SHELL:--preload-file ${web_fonts}/ipag.ttf@/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf"
  # The settings host is served beside the page (host/), not packaged.
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
  # The stage workbook, packed by the build from content/maps.
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/assets/mapdata@/assets/mapdata"
  "SHELL:--exclude-file ${PROJECT_SOURCE_DIR}/assets/host")
set_target_properties(hoseplay PROPERTIES SUFFIX ".js")
file(WRITE ${CMAKE_BINARY_DIR}/sdl2-js-helpers.json "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")

add_custom_target(web_site ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${HOSEPLAY_WEB_SITE}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different
          ${CMAKE_BINARY_DIR}/hoseplay.js ${CMAKE_BINARY_DIR}/hoseplay.wasm
          ${CMAKE_BINARY_DIR}/hoseplay.data
          ${PROJECT_SOURCE_DIR}/web/index.html ${PROJECT_SOURCE_DIR}/web/page.js
          ${HOSEPLAY_WEB_SITE}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${HOSEPLAY_WEB_SITE}/host
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/assets/host ${HOSEPLAY_WEB_SITE}/host
  COMMENT "Assembling the page in ${HOSEPLAY_WEB_SITE}"
  VERBATIM)
add_dependencies(web_site hoseplay)

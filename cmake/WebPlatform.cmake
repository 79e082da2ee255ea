# What the browser build links instead of the system's packages (included by
# the root CMakeLists.txt when EMSCRIPTEN is set).
#
# - glm and nlohmann-json are header-only: Debian's headers are used as they
#   are, through a folder that holds only them (never all of /usr/include,
#   which would shadow emscripten's C library).
# - No libcurl and no threads in the page: requests go through the browser's
#   fetch (engine/web's emscripten backend), and the engine's worker threads
#   become tasks on the main thread. Their targets are empty here, so the
#   engine's CMake files stay the same for both builds.
set(web_headers ${CMAKE_BINARY_DIR}/system-headers)
file(MAKE_DIRECTORY ${web_headers})
foreach(dir glm nlohmann)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: scripts/deps.sh installs it")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${web_headers}/${dir} SYMBOLIC)
endforeach()

add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE ${web_headers})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${web_headers})
add_library(CURL::libcurl INTERFACE IMPORTED)
add_library(Threads::Threads INTERFACE IMPORTED)

# Save files and downloads are parsed with exceptions caught at the boundary;
# emscripten turns catching off unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# Static-only builds of SDL2_image and SDL2_ttf name their targets -static.
foreach(lib SDL2_image SDL2_ttf)
  if(TARGET ${lib}::${lib}-static AND NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    target_link_libraries(${lib}::${lib} INTERFACE ${lib}::${lib}-static)
  endif()
endforeach()

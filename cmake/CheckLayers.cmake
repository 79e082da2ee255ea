# Checks every module's #include lines against the layer order (run by the
# build as the `hoseplay_layers` target; see cmake/Layers.cmake).
#   cmake -DRULES=<rules.cmake> -DSOURCE_DIR=<project root> -DSTAMP=<file> -P CheckLayers.cmake
#
# An include names a project header when its path starts with one of the
# project's top folders (engine/, game/, ...); anything else is a system or
# library header and is left alone. A project header must lie in the including
# module's own folder or in a folder it may include. Paths with ".." are
# refused outright: they would dodge the check.
cmake_minimum_required(VERSION 3.25)

include(${RULES})

set(folders "")
set(tops tests bench tools)
foreach(m IN LISTS LAYER_MODULES)
  list(APPEND folders "${LAYER_${m}_FOLDER}")
  string(REGEX REPLACE "/.*" "" top "${LAYER_${m}_FOLDER}")
  list(APPEND tops ${top})
endforeach()
list(REMOVE_DUPLICATES tops)
list(JOIN tops "|" tops_alternatives)

# The module folder an include path lies in (the longest matching folder).
function(owning_folder path out)
  set(best "")
  foreach(f IN LISTS folders)
    string(FIND "${path}" "${f}/" at)
    string(LENGTH "${f}" n)
    string(LENGTH "${best}" best_n)
    if(at EQUAL 0 AND n GREATER best_n)
      set(best "${f}")
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

# 1-based line of the first occurrence of `text` in `file`.
function(line_of file text out)
  file(READ "${file}" content)
  string(FIND "${content}" "${text}" at)
  string(SUBSTRING "${content}" 0 ${at} before)
  string(REGEX MATCHALL "\n" newlines "${before}")
  list(LENGTH newlines n)
  math(EXPR n "${n} + 1")
  set(${out} ${n} PARENT_SCOPE)
endfunction()

set(violations 0)
foreach(m IN LISTS LAYER_MODULES)
  set(allowed "${LAYER_${m}_ALLOWED}")
  foreach(file IN LISTS LAYER_${m}_FILES)
    file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS includes)
      string(REGEX MATCH "[<\"]([^>\"]*)[>\"]" _ "${line}")
      set(path "${CMAKE_MATCH_1}")
      set(reason "")
      if(path MATCHES "(^|/)\\.\\.(/|$)")
        set(reason "spell project includes from the project root, without '..'")
      elseif(path MATCHES "^(${tops_alternatives})/")
        owning_folder("${path}" owner)
        if(owner STREQUAL "")
          set(reason "it is in no library a module can use")
        elseif(NOT owner IN_LIST allowed)
          list(JOIN allowed ", " allowed_text)
          set(reason "${owner} is not below ${LAYER_${m}_FOLDER}, which may include only ${allowed_text}")
        endif()
      endif()
      if(reason)
        line_of("${file}" "${line}" n)
        file(RELATIVE_PATH shown "${SOURCE_DIR}" "${file}")
        message(NOTICE "${shown}:${n}: error: ${m} may not include \"${path}\": ${reason}")
        math(EXPR violations "${violations} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

if(violations GREATER 0)
  file(REMOVE "${STAMP}")
  message(FATAL_ERROR "${violations} include(s) break the layer order. The order is written at "
                      "the top of engine/CMakeLists.txt and game/CMakeLists.txt.")
endif()
file(TOUCH "${STAMP}")

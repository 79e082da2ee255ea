# Runs pack_maps over the fixture folders beside this file:
#   cmake -DPACK_MAPS=<tool> -DWORK=<scratch folder> -P PackMapsTest.cmake
#
# good/ is packed in the listed order, not name order, with its sheets' lines
# as they stand (blank lines, spaces and ragged rows kept) and the file's own
# encoding marks dropped (BOM, CRLF, the last line's newline). Every other
# folder is one way a sheet can be wrong: the tool must fail, name the file
# to fix, and leave the workbook that was there untouched.
set(here ${CMAKE_CURRENT_LIST_DIR})
set(failures 0)

function(pack name out)
  file(REMOVE_RECURSE ${WORK}/${name})
  file(MAKE_DIRECTORY ${WORK}/${name})
  set(workbook ${WORK}/${name}/mapdata.json)
  file(WRITE ${workbook} "last good workbook")
  execute_process(COMMAND ${PACK_MAPS} ${here}/${name} ${workbook}
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  file(READ ${workbook} text)
  set(${out}_rc ${rc} PARENT_SCOPE)
  set(${out}_err "${err}" PARENT_SCOPE)
  set(${out}_text "${text}" PARENT_SCOPE)
endfunction()

macro(fail message)
  message(SEND_ERROR "${message}")
  math(EXPR failures "${failures} + 1")
endmacro()

pack(good result)
set(expected [=[{"data_list": [
  {"name": "B", "data": ["a", "", " b ,"]},
  {"name": "A", "data": ["1,S", "1,,敵N1", "1"]}]}]=])
if(NOT result_rc EQUAL 0)
  fail("good: pack_maps failed (${result_rc}): ${result_err}")
else()
  string(JSON same ERROR_VARIABLE parse_error EQUAL "${result_text}" "${expected}")
  if(parse_error OR NOT same)
    fail("good: packed\n${result_text}\nwanted\n${expected}")
  endif()
endif()

# folder | what stderr must say
set(bad_cases
  "not_utf8|not_utf8/X.csv:2: not UTF-8 text"
  "unlisted|unlisted/Z.csv: not listed in"
  "missing|missing/B.csv: missing"
  "twice|sheets.txt: the sheet A is listed twice")
foreach(case IN LISTS bad_cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 name)
  list(GET parts 1 says)
  pack(${name} result)
  if(result_rc EQUAL 0)
    fail("${name}: pack_maps succeeded")
  endif()
  string(FIND "${result_err}" "${says}" at)
  if(at EQUAL -1)
    fail("${name}: stderr does not say \"${says}\":\n${result_err}")
  endif()
  if(NOT result_text STREQUAL "last good workbook")
    fail("${name}: the last good workbook was replaced")
  endif()
endforeach()

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} pack_maps case(s) failed")
endif()

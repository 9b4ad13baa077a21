# Saves for play scripts, made with quillmere-save: a first start's save with the Turkish
# player moved on, a script played on it, and the save read back with that player's row.
# Included by the play script runners (tests/game/scripts) and the gallery's save maker, in
# cmake -P mode.

# quill_turkish_row(JSON OUT): the index of the Turkish player's row of userTable in OUT.
function(quill_turkish_row json out)
  string(JSON users LENGTH "${json}" userTable)
  math(EXPR last "${users} - 1")
  foreach(i RANGE ${last})
    string(JSON language GET "${json}" userTable ${i} language)
    if(language STREQUAL "tr")
      set(${out} ${i} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "the save has no Turkish player")
endfunction()

# quill_make_save(TOOL quillmere-save FILE path DATE yyyy-MM-dd LEVEL n [COINS n] [FREE n]
#                 [DAYS "day/month;..."] [BUCKET])
# A first start's save on DATE, the Turkish player at LEVEL (with COINS, and FREE searches
# and arrows), the calendar's DAYS (month 0 for a day paid for, not solved) and the bucket
# switched on with BUCKET.
function(quill_make_save)
  cmake_parse_arguments(arg "BUCKET" "TOOL;FILE;DATE;LEVEL;COINS;FREE" "DAYS" ${ARGN})
  get_filename_component(dir ${arg_FILE} DIRECTORY)
  file(MAKE_DIRECTORY ${dir})
  set(first ${dir}/first-start.dat)
  execute_process(COMMAND ${arg_TOOL} new ${first} --date ${arg_DATE} RESULT_VARIABLE made ERROR_VARIABLE err)
  if(made EQUAL 0)
    execute_process(COMMAND ${arg_TOOL} dump ${first} RESULT_VARIABLE made OUTPUT_VARIABLE json ERROR_VARIABLE err)
  endif()
  file(REMOVE ${first})
  if(NOT made EQUAL 0)
    message(FATAL_ERROR "cannot make the save: ${err}")
  endif()

  quill_turkish_row("${json}" row)
  string(JSON json SET "${json}" userTable ${row} level ${arg_LEVEL})
  if(DEFINED arg_COINS)
    string(JSON json SET "${json}" userTable ${row} coin ${arg_COINS})
  endif()
  if(DEFINED arg_FREE)
    string(JSON json SET "${json}" userTable ${row} free_search ${arg_FREE})
    string(JSON json SET "${json}" userTable ${row} free_arrow ${arg_FREE})
  endif()
  set(rows "")
  set(separator "")
  foreach(day IN LISTS arg_DAYS)
    string(REPLACE "/" ";" parts "${day}")
    list(GET parts 0 d)
    list(GET parts 1 m)
    string(APPEND rows "${separator}{\"day\": ${d}, \"month\": ${m}, \"language\": \"tr\"}")
    set(separator ", ")
  endforeach()
  if(rows)
    string(JSON json SET "${json}" dailyPuzzleTable "[${rows}]")
  endif()
  if(arg_BUCKET)
    string(JSON json SET "${json}" bucketactive true)
  endif()

  set(edited ${dir}/start.json)
  file(WRITE ${edited} "${json}")
  execute_process(COMMAND ${arg_TOOL} from-json ${edited} ${arg_FILE} RESULT_VARIABLE written ERROR_VARIABLE err)
  file(REMOVE ${edited})
  if(NOT written EQUAL 0)
    message(FATAL_ERROR "cannot write the save: ${err}")
  endif()
endfunction()

# quill_play_script(QUILLMERE path SCRIPT file DATA_DIR dir [ARGS option...]): plays SCRIPT
# headless on DATA_DIR; a failed script stops the run with what the game printed.
function(quill_play_script)
  cmake_parse_arguments(arg "" "QUILLMERE;SCRIPT;DATA_DIR" "ARGS" ${ARGN})
  execute_process(COMMAND ${arg_QUILLMERE} --headless --script ${arg_SCRIPT} --data-dir ${arg_DATA_DIR} ${arg_ARGS}
                  RESULT_VARIABLE played OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT played EQUAL 0)
    message(FATAL_ERROR "the script failed (${played}):\n${out}\n${err}")
  endif()
endfunction()

# quill_read_save(TOOL quillmere-save FILE path JSON out ROW out LEVEL out COINS out): the save
# read back as JSON, the Turkish player's row and that player's level and coins.
function(quill_read_save)
  cmake_parse_arguments(arg "" "TOOL;FILE;JSON;ROW;LEVEL;COINS" "" ${ARGN})
  execute_process(COMMAND ${arg_TOOL} dump ${arg_FILE} RESULT_VARIABLE dumped OUTPUT_VARIABLE json ERROR_VARIABLE err)
  if(NOT dumped EQUAL 0)
    message(FATAL_ERROR "the save file cannot be read: ${err}")
  endif()
  quill_turkish_row("${json}" row)
  string(JSON level GET "${json}" userTable ${row} level)
  string(JSON coins GET "${json}" userTable ${row} coin)
  set(${arg_JSON} "${json}" PARENT_SCOPE)
  set(${arg_ROW} ${row} PARENT_SCOPE)
  set(${arg_LEVEL} ${level} PARENT_SCOPE)
  set(${arg_COINS} ${coins} PARENT_SCOPE)
endfunction()

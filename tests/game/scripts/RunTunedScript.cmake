# Plays SCRIPT in quillmere with the settings of SETTINGS_DIR (services.json naming the
# remote configuration's file, ads.json, config.json) on a save made for it: a first start's
# save on SAVE_DATE with the Turkish player at START_LEVEL with COINS and no free hints. ARGS
# are further quillmere options. Then checks the save's level and coins, that the log holds
# each line of EXPECT_LOG ('|' between) and that remote-config.json kept each key of
# EXPECT_CACHED ('|' between) as activated.
file(REMOVE_RECURSE ${DATA_DIR})
file(MAKE_DIRECTORY ${DATA_DIR})
file(GLOB settings ${SETTINGS_DIR}/*.json)
file(COPY ${settings} DESTINATION ${DATA_DIR})
include(${CMAKE_CURRENT_LIST_DIR}/../../../cmake/PlayerSave.cmake)
quill_make_save(TOOL ${SAVE_TOOL} FILE ${DATA_DIR}/Users_v1.dat DATE ${SAVE_DATE} LEVEL ${START_LEVEL} COINS ${COINS} FREE 0)

separate_arguments(args UNIX_COMMAND "${ARGS}")
quill_play_script(QUILLMERE ${QUILLMERE} SCRIPT ${SCRIPT} DATA_DIR ${DATA_DIR} ARGS ${args})

quill_read_save(TOOL ${SAVE_TOOL} FILE ${DATA_DIR}/Users_v1.dat JSON json ROW row LEVEL level COINS coins)
if(NOT level EQUAL EXPECT_LEVEL OR NOT coins EQUAL EXPECT_COINS)
  message(FATAL_ERROR "the save holds level ${level} and ${coins} coins; expected level ${EXPECT_LEVEL} and ${EXPECT_COINS}")
endif()

file(READ ${DATA_DIR}/quillmere.log log)
string(REPLACE "|" ";" EXPECT_LOG "${EXPECT_LOG}")
foreach(line IN LISTS EXPECT_LOG)
  string(FIND "${log}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the log has no line with \"${line}\":\n${log}")
  endif()
endforeach()

file(READ ${DATA_DIR}/remote-config.json cache)
string(REPLACE "|" ";" EXPECT_CACHED "${EXPECT_CACHED}")
foreach(key IN LISTS EXPECT_CACHED)
  string(JSON value ERROR_VARIABLE missing GET "${cache}" active ${key})
  if(missing)
    message(FATAL_ERROR "remote-config.json keeps no \"${key}\": ${cache}")
  endif()
endforeach()
message(STATUS "level ${level}, ${coins} coins; the log and the kept configuration as expected")

# Plays SCRIPT in quillmere on a save made for it: a first start's save on SAVE_DATE with the
# Turkish player moved to START_LEVEL. Then checks what the save file holds: the player's level
# and coins, the calendar's day rows ("day/month" each, in table order, EXPECT_DAYS) and no
# unfinished level left behind. ARGS are further quillmere options (--now, --share-installed…).
file(REMOVE_RECURSE ${DATA_DIR})
file(MAKE_DIRECTORY ${DATA_DIR})
set(save ${DATA_DIR}/Users_v1.dat)
include(${CMAKE_CURRENT_LIST_DIR}/../../../cmake/PlayerSave.cmake)
quill_make_save(TOOL ${SAVE_TOOL} FILE ${save} DATE ${SAVE_DATE} LEVEL ${START_LEVEL})

separate_arguments(args UNIX_COMMAND "${ARGS}")
quill_play_script(QUILLMERE ${QUILLMERE} SCRIPT ${SCRIPT} DATA_DIR ${DATA_DIR} ARGS ${args})

quill_read_save(TOOL ${SAVE_TOOL} FILE ${save} JSON json ROW row LEVEL level COINS coins)
set(days "")
string(JSON rows LENGTH "${json}" dailyPuzzleTable)
if(rows GREATER 0)
  math(EXPR lastRow "${rows} - 1")
  foreach(i RANGE ${lastRow})
    string(JSON day GET "${json}" dailyPuzzleTable ${i} day)
    string(JSON month GET "${json}" dailyPuzzleTable ${i} month)
    list(APPEND days "${day}/${month}")
  endforeach()
endif()
string(JSON saved LENGTH "${json}" saveLevelTable)
if(NOT level EQUAL EXPECT_LEVEL OR NOT coins EQUAL EXPECT_COINS OR NOT "${days}" STREQUAL "${EXPECT_DAYS}" OR NOT saved EQUAL 0)
  message(FATAL_ERROR "the save holds level ${level}, ${coins} coins, days [${days}] and ${saved} unfinished levels; "
                      "expected level ${EXPECT_LEVEL}, ${EXPECT_COINS} coins, days [${EXPECT_DAYS}] and none")
endif()
message(STATUS "level ${level}, ${coins} coins, days [${days}]")

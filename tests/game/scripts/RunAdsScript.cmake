# Plays SCRIPT in quillmere with the house adverts at full fill, from a save at START_LEVEL,
# then checks the save (EXPECT_LEVEL, EXPECT_COINS) and the order of the level, milestone and
# revenue events in events.jsonl (EXPECT_EVENTS; every revenue event must be followed by the
# attribution report of the same amount).
file(REMOVE_RECURSE ${DATA_DIR})
file(MAKE_DIRECTORY ${DATA_DIR})
file(COPY ${SETTINGS_DIR}/services.json ${SETTINGS_DIR}/ads.json DESTINATION ${DATA_DIR})

# The save: a first start moved to START_LEVEL for the Turkish player.
include(${CMAKE_CURRENT_LIST_DIR}/../../../cmake/PlayerSave.cmake)
quill_make_save(TOOL ${SAVE_TOOL} FILE ${DATA_DIR}/Users_v1.dat DATE 2026-03-10 LEVEL ${START_LEVEL})

quill_play_script(QUILLMERE ${QUILLMERE} SCRIPT ${SCRIPT} DATA_DIR ${DATA_DIR} ARGS --now 2026-03-10T12:00:00)

quill_read_save(TOOL ${SAVE_TOOL} FILE ${DATA_DIR}/Users_v1.dat JSON json ROW row LEVEL level COINS coins)
if(NOT level EQUAL EXPECT_LEVEL OR NOT coins EQUAL EXPECT_COINS)
  message(FATAL_ERROR "the save holds level ${level} and ${coins} coins; expected level ${EXPECT_LEVEL} and ${EXPECT_COINS}")
endif()

# The events, one JSON object a line; EXPECT_EVENTS comes as one argument, '|' between.
string(REPLACE "|" ";" EXPECT_EVENTS "${EXPECT_EVENTS}")
file(STRINGS ${DATA_DIR}/events.jsonl lines ENCODING UTF-8)
set(seen "")
set(owed "")  # the amount of a revenue event whose attribution report is still to come
foreach(line IN LISTS lines)
  string(JSON source GET "${line}" source)
  string(JSON name GET "${line}" name)
  if(source STREQUAL "attribution" AND name STREQUAL "ad_revenue")
    string(JSON amount GET "${line}" revenue amount)
    if(NOT owed STREQUAL amount)
      message(FATAL_ERROR "an attribution revenue report of ${amount} follows no revenue event of that amount:\n${line}")
    endif()
    set(owed "")
    continue()
  endif()
  if(NOT owed STREQUAL "")
    message(FATAL_ERROR "the revenue event of ${owed} has no attribution report right after it")
  endif()
  if(name STREQUAL "level_up")
    string(JSON n GET "${line}" params 0 int)
    list(APPEND seen "level_up ${n}")
  elseif(name STREQUAL "custom_ad_impression")
    string(JSON format GET "${line}" params 3 string)
    string(JSON owed GET "${line}" params 4 double)
    list(APPEND seen "impression ${format}")
  else()
    list(APPEND seen "${name}")
  endif()
endforeach()
if(NOT seen STREQUAL EXPECT_EVENTS)
  string(REPLACE ";" "\n  " got "${seen}")
  string(REPLACE ";" "\n  " want "${EXPECT_EVENTS}")
  message(FATAL_ERROR "events.jsonl holds\n  ${got}\nexpected\n  ${want}")
endif()
list(LENGTH seen count)
message(STATUS "level ${level}, ${coins} coins, ${count} events in order")

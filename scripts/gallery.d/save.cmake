# A save for a gallery screen: a first start's save on DATE (yyyy-MM-dd) with the Turkish
# player moved to LEVEL with COINS, and the calendar's DAYS ("day/month" each; month 0 for
# a day paid for, not solved) and the bucket switched on when BUCKET is set.
#   cmake -DSAVE_TOOL=... -DFILE=.../Users_v1.dat -DDATE=... -DLEVEL=... -DCOINS=... [-DDAYS=...] [-DBUCKET=1] -P save.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/PlayerSave.cmake)
set(bucket "")
if(BUCKET)
  set(bucket BUCKET)
endif()
quill_make_save(TOOL ${SAVE_TOOL} FILE ${FILE} DATE ${DATE} LEVEL ${LEVEL} COINS ${COINS} DAYS ${DAYS} ${bucket})

# Checks the includes of one folder, in one of two ways:
#
#   -DROOM=<folder> -DUSES=<rooms>    a room of the library: each project header that it includes is its own or of a
#                                     room in USES, and none lies in another room's internal/ folder
#   -DFOLDER=<folder> -DROOMS=<rooms> a game or a host: of the library it includes only the rooms in ROOMS, and no
#   [-DNAME=<shown name>]             room's internal/ folder
cmake_minimum_required(VERSION 3.25)

if(DEFINED ROOM)
  cmake_path(GET ROOM FILENAME room)
  set(folder "${ROOM}")
  set(rooms ${USES} ${room})
  set(who "orvalis/${room}")
  # Any project header, so that an include of a game, a host or a test is refused too.
  set(project "(\"|<(orvalis|desktop|sandbox|sample|tools|tests|bench)/)")
else()
  set(folder "${FOLDER}")
  set(rooms ${ROOMS})
  set(room "")
  if(DEFINED NAME)
    set(who "${NAME}")
  else()
    cmake_path(GET FOLDER FILENAME who)
  endif()
  set(project "[\"<]orvalis/")
endif()
list(JOIN rooms "|" allowed)

file(GLOB_RECURSE files "${folder}/*.cpp" "${folder}/*.h")
foreach(file IN LISTS files)
  file(STRINGS "${file}" includes ENCODING UTF-8 REGEX "^[ \t]*#[ \t]*include[ \t]*${project}")
  foreach(include IN LISTS includes)
    if(NOT include MATCHES "\"orvalis/(${allowed})/" OR include MATCHES "\\.\\./")
      message(SEND_ERROR "${file}: ${include}\n${who} may include only \"orvalis/(${allowed})/...\"")
    elseif(include MATCHES "\"orvalis/([a-z_]+)/([^\"]*/)?internal/")
      # What a room keeps in its internal/ folders is its own: "orvalis/<room>/<...>/internal/<file>".
      set(owner "${CMAKE_MATCH_1}")
      if(NOT owner STREQUAL room)
        message(SEND_ERROR "${file}: ${include}\n${who} may not include the inside of orvalis/${owner}: what lies in "
                           "an internal/ folder is for its own room alone")
      endif()
    endif()
  endforeach()
endforeach()

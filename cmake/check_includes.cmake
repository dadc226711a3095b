# Checks the includes of one folder, in one of two ways:
#
#   -DROOM=<folder> -DUSES=<rooms>    a room of the library: each project header that it includes is its own or of a
#                                     room in USES, none lies in another room's internal/ folder, and no two of its
#                                     folders include each other; its register.h and register.cpp, which register the
#                                     whole room, are its roof and stand in no folder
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

# The folder of a room that a path below it lies in: its first part, or "." for a file at the top.
function(folder_of path out)
  if(path MATCHES "^([^/]+)/")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  else()
    set(${out} "." PARENT_SCOPE)
  endif()
endfunction()

file(GLOB_RECURSE files "${folder}/*.cpp" "${folder}/*.h")
set(pairs)
foreach(file IN LISTS files)
  file(STRINGS "${file}" includes ENCODING UTF-8 REGEX "^[ \t]*#[ \t]*include[ \t]*${project}")
  cmake_path(RELATIVE_PATH file BASE_DIRECTORY "${folder}" OUTPUT_VARIABLE relative)
  folder_of("${relative}" from)
  foreach(include IN LISTS includes)
    # Which folder of its own room the file includes, once for each pair of folders, with the first file that does.
    if(room AND NOT relative MATCHES "^register\\.(h|cpp)$" AND include MATCHES "\"orvalis/${room}/([^\"]+)\"")
      folder_of("${CMAKE_MATCH_1}" to)
      if(NOT to STREQUAL from AND NOT DEFINED "pair/${from}/${to}")
        set("pair/${from}/${to}" "${file}: ${include}")
        list(APPEND pairs "${from}/${to}")
      endif()
    endif()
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

# A room reads top-down: two of its folders may not include each other. The top counts as a folder.
foreach(pair IN LISTS pairs)
  string(REPLACE "/" ";" ends "${pair}")
  list(GET ends 0 from)
  list(GET ends 1 to)
  if(from STRLESS to AND DEFINED "pair/${to}/${from}")
    set(names)
    foreach(end IN ITEMS "${from}" "${to}")
      if(end STREQUAL ".")
        list(APPEND names "the top of ${who}")
      else()
        list(APPEND names "${who}/${end}")
      endif()
    endforeach()
    list(JOIN names " and " names)
    message(SEND_ERROR "${pair/${from}/${to}}\n${pair/${to}/${from}}\n${names} include each other: the folders of a "
                       "room include each other one way only, and only the room's register.h includes them all")
  endif()
endforeach()

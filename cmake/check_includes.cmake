# Checks the includes of one folder, in one of two ways:
#
#   -DROOM=<folder> -DUSES=<rooms>    a room of the library: each project header that it includes is its own or of a
#                                     room in USES, none lies in another room's internal/ folder, and no two of its
#                                     folders include each other, nor two folders side by side below them; its
#                                     register.h and register.cpp, which register the whole room, are its roof and
#                                     stand in no folder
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

# Where a file of the room and a file that it includes part: the folder that holds both (PARENT, "" for the room), and
# the folders just below it that each lies in (FROM and TO), "." for a file directly in it. A folder counts with all
# below it, and its internal/ folder belongs to it; the room's own internal/ is a folder of the room, as any other.
# FROM and TO are equal when both files lie in one folder.
function(parting file include out_parent out_from out_to)
  foreach(end IN ITEMS from to)
    if(end STREQUAL "from")
      set(path "${file}")
    else()
      set(path "${include}")
    endif()
    string(REPLACE "/internal/" "/" path "${path}")
    cmake_path(GET path PARENT_PATH path)
    string(REPLACE "/" ";" ${end} "${path}")
  endforeach()
  set(parent "")
  while(from AND to)
    list(GET from 0 a)
    list(GET to 0 b)
    if(NOT a STREQUAL b)
      break()
    endif()
    string(APPEND parent "${a}/")
    list(POP_FRONT from)
    list(POP_FRONT to)
  endwhile()
  foreach(end IN ITEMS from to)
    if(${end})
      list(GET ${end} 0 ${end})
    else()
      set(${end} ".")
    endif()
  endforeach()
  set(${out_parent} "${parent}" PARENT_SCOPE)
  set(${out_from} "${from}" PARENT_SCOPE)
  set(${out_to} "${to}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files "${folder}/*.cpp" "${folder}/*.h")
set(pairs)
foreach(file IN LISTS files)
  file(STRINGS "${file}" includes ENCODING UTF-8 REGEX "^[ \t]*#[ \t]*include[ \t]*${project}")
  cmake_path(RELATIVE_PATH file BASE_DIRECTORY "${folder}" OUTPUT_VARIABLE relative)
  foreach(include IN LISTS includes)
    # Which folder of its own room the file includes, once for each pair of folders, with the first file that does.
    # Below the room's first folders, a folder's own files may use its subfolders and they its files: only folders
    # side by side are a pair.
    if(room AND NOT relative MATCHES "^register\\.(h|cpp)$" AND include MATCHES "\"orvalis/${room}/([^\"]+)\"")
      parting("${relative}" "${CMAKE_MATCH_1}" parent from to)
      if(NOT to STREQUAL from AND (NOT parent OR NOT (from STREQUAL "." OR to STREQUAL "."))
         AND NOT DEFINED "pair/${parent}${from}+${to}")
        set("pair/${parent}${from}+${to}" "${file}: ${include}")
        list(APPEND pairs "${parent}|${from}|${to}")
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

# A room reads top-down: two of its folders may not include each other, nor two folders side by side below them. The
# files at the room's top count as a folder.
foreach(pair IN LISTS pairs)
  string(REPLACE "|" ";" ends "${pair}")
  list(GET ends 0 parent)
  list(GET ends 1 from)
  list(GET ends 2 to)
  if(from STRLESS to AND DEFINED "pair/${parent}${to}+${from}")
    set(names)
    foreach(end IN ITEMS "${from}" "${to}")
      if(end STREQUAL ".")
        list(APPEND names "the top of ${who}")
      else()
        list(APPEND names "${who}/${parent}${end}")
      endif()
    endforeach()
    list(JOIN names " and " names)
    message(SEND_ERROR "${pair/${parent}${from}+${to}}\n${pair/${parent}${to}+${from}}\n${names} include each other: "
                       "the folders of a room, and folders side by side below them, include each other one way only, "
                       "and only the room's register.h includes them all")
  endif()
endforeach()

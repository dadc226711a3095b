# Fails when a file below the folder ROOM includes a project header that is neither its room's nor of a room in USES.
cmake_minimum_required(VERSION 3.25)

cmake_path(GET ROOM FILENAME name)
list(APPEND USES ${name})
list(JOIN USES "|" allowed)

file(GLOB_RECURSE files "${ROOM}/*.cpp" "${ROOM}/*.h")
foreach(file IN LISTS files)
  file(STRINGS "${file}" includes ENCODING UTF-8
       REGEX "^[ \t]*#[ \t]*include[ \t]*(\"|<(orvalis|desktop|sandbox|sample|tools|tests|bench)/)")
  foreach(include IN LISTS includes)
    if(NOT include MATCHES "\"orvalis/(${allowed})/" OR include MATCHES "\\.\\./")
      message(SEND_ERROR "${file}: ${include}\norvalis/${name} may include only \"orvalis/(${allowed})/...\"")
    endif()
  endforeach()
endforeach()

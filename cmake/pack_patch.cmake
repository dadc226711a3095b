# Adds the target <name>, which packs a folder into one signed patch whenever one of its files changes.
#
#   CONTENT  the folder to pack; `orvalis-pack patch --help` describes it
#   OUTPUT   the patch file
#   KEY      the private key file, made on the first build if it is missing; PUBLIC receives its public half in
#   PUBLIC   hexadecimal, for the build setting PatchPublicKey. Each patch is packed only if PUBLIC still holds KEY's
#            public half, so KEY and PUBLIC given the wrong way round fail the build
#   SEQUENCE the patch's number, which each new patch must raise, or "now" for the seconds since 1970 when it is packed
#   GAME     the game that the patch is for: the "id" of its distribution configuration
#   VERSION  the version of the game that the patch is for: the "version" of its version record, VersionConfig
#   ADD      any number of PATH=FILE, as for orvalis_pack_content
function(orvalis_pack_patch name)
  cmake_parse_arguments(PARSE_ARGV 1 pack "" "CONTENT;OUTPUT;KEY;PUBLIC;SEQUENCE;GAME;VERSION" "ADD")
  set(usage "orvalis_pack_patch(<name> CONTENT <folder> OUTPUT <file> KEY <file> PUBLIC <file> SEQUENCE <number> \
GAME <id> VERSION <version> [ADD <path>=<file>...])")
  if(NOT pack_CONTENT OR NOT pack_OUTPUT OR NOT pack_KEY OR NOT pack_PUBLIC OR pack_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "Usage: ${usage}")
  endif()
  if(NOT pack_SEQUENCE MATCHES "^([0-9]+|now)$")
    message(FATAL_ERROR "${name} needs its SEQUENCE: a whole number, higher than that of the patch it replaces, or "
                        "\"now\". A device takes no patch that is not newer than the one it has. Usage: ${usage}")
  endif()
  if("${pack_GAME}" STREQUAL "" OR "${pack_VERSION}" STREQUAL "")
    message(FATAL_ERROR "${name} needs the GAME and the VERSION that the patch is for: a device takes no patch that was "
                        "packed for another game or version. Usage: ${usage}")
  endif()
  cmake_path(ABSOLUTE_PATH pack_CONTENT BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}")
  foreach(file IN ITEMS OUTPUT KEY PUBLIC)
    cmake_path(ABSOLUTE_PATH pack_${file} BASE_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
  endforeach()

  orvalis_pack_inputs(${name} "${pack_CONTENT}" "${pack_ADD}")

  add_custom_command(
    OUTPUT "${pack_PUBLIC}"
    COMMAND Orvalis::orvalis-pack key "${pack_KEY}" "${pack_PUBLIC}"
    DEPENDS "$<TARGET_FILE:Orvalis::orvalis-pack>"
    COMMENT "Making the patch key of ${name}"
    VERBATIM)
  add_custom_command(
    OUTPUT "${pack_OUTPUT}"
    COMMAND Orvalis::orvalis-pack patch "${pack_CONTENT}" "${pack_OUTPUT}" "${pack_KEY}" --public "${pack_PUBLIC}"
            --sequence "${pack_SEQUENCE}" --game "${pack_GAME}" --version "${pack_VERSION}" ${options}
    DEPENDS "$<TARGET_FILE:Orvalis::orvalis-pack>" "${listing}" "${pack_PUBLIC}" ${files}
    COMMENT "Packing the patch ${name}"
    VERBATIM)
  add_custom_target(${name} ALL DEPENDS "${pack_OUTPUT}")
endfunction()

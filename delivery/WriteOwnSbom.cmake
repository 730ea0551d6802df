# Writes the Debian package's own SBOM of the programs as they are at this moment, at the end of the build and
# again when they are installed (after CPack or `cmake --install --strip` stripped them): each program's SHA-256
# is that of the file named in PROGRAMS. Run as a script (cmake -P) or included by the installation, with
# OWN_SBOM_TOOL  ledgerwick-own-sbom
# VERSION, ARCH  Ledgerwick's version and the Debian architecture
# PACKAGES       the list of source packages that linked-debian-packages wrote
# HOLDS          its "NAME - SOURCE,..." lines of what each program holds
# COPYRIGHTS     its folder of the sources' copyright files
# PROGRAMS       the programs, by their paths now
# OUTPUT         the SBOM to write; the list of files with their hashes goes beside HOLDS
foreach(variable OWN_SBOM_TOOL VERSION ARCH PACKAGES HOLDS COPYRIGHTS PROGRAMS OUTPUT)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "WriteOwnSbom.cmake: ${variable} is not set")
  endif()
endforeach()

file(STRINGS ${HOLDS} held_lines)
set(file_lines "")
foreach(program IN LISTS PROGRAMS)
  get_filename_component(name ${program} NAME)
  set(held "")
  foreach(line IN LISTS held_lines)
    if(line MATCHES "^([^ ]+) - (.+)$" AND CMAKE_MATCH_1 STREQUAL name)
      set(held ${CMAKE_MATCH_2})
    endif()
  endforeach()
  if(held STREQUAL "")
    message(FATAL_ERROR "WriteOwnSbom.cmake: ${HOLDS} does not say what ${name} holds")
  endif()
  file(SHA256 ${program} hash)
  string(APPEND file_lines "${name} ${hash} ${held}\n")
endforeach()

get_filename_component(output_folder ${OUTPUT} DIRECTORY)
file(MAKE_DIRECTORY ${output_folder})
set(file_list ${HOLDS}.hashed)
file(WRITE ${file_list} ${file_lines})
execute_process(
  COMMAND ${OWN_SBOM_TOOL} --kind debian --version ${VERSION} --arch ${ARCH} --packages ${PACKAGES} --files
          ${file_list} --copyright-folder ${COPYRIGHTS} --output ${OUTPUT}
  RESULT_VARIABLE result)
file(REMOVE ${file_list})
if(NOT result EQUAL 0)
  message(FATAL_ERROR "ledgerwick-own-sbom could not write ${OUTPUT}")
endif()

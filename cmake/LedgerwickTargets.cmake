# Shared helpers for the layer libraries and their tests.

# The warning flags of every target the project compiles. They become errors only with LEDGERWICK_WERROR, so
# that a packager's plain build never fails on a warning a newer or older compiler finds.
add_library(ledgerwick_warnings INTERFACE)
# The C++ sources' only: the resource compiler of the Windows executables takes none of them.
target_compile_options(ledgerwick_warnings INTERFACE $<$<COMPILE_LANGUAGE:CXX>:-Wall> $<$<COMPILE_LANGUAGE:CXX>:-Wextra>
                       $<$<AND:$<COMPILE_LANGUAGE:CXX>,$<BOOL:${LEDGERWICK_WERROR}>>:-Werror>)

# The sanitizer flags ride on every target the project compiles, as the warnings do; the fuzzing build adds
# libFuzzer's instrumentation.
add_library(ledgerwick_sanitizers INTERFACE)
if(LEDGERWICK_SANITIZE OR LEDGERWICK_FUZZ)
  target_compile_options(ledgerwick_sanitizers INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=all
                         -fno-omit-frame-pointer)
  target_link_options(ledgerwick_sanitizers INTERFACE -fsanitize=address,undefined)
endif()
if(LEDGERWICK_FUZZ)
  target_compile_options(ledgerwick_sanitizers INTERFACE -fsanitize=fuzzer-no-link)
endif()
if((LEDGERWICK_SANITIZE OR LEDGERWICK_FUZZ) AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  target_compile_options(ledgerwick_sanitizers INTERFACE
                         -fsanitize-ignorelist=${PROJECT_SOURCE_DIR}/cmake/sanitizer-ignorelist.txt)
endif()
target_link_libraries(ledgerwick_warnings INTERFACE ledgerwick_sanitizers)

# Debian's GCC links with --as-needed and its clang does not: with the flag for every compiler the programs
# name only the libraries they use, and so the Debian package's SBOM lists the same packages whoever builds it.
if(NOT WIN32 AND NOT APPLE)
  include(CheckLinkerFlag)
  check_linker_flag(CXX LINKER:--as-needed LEDGERWICK_LINKER_AS_NEEDED)
  if(LEDGERWICK_LINKER_AS_NEEDED)
    add_link_options(LINKER:--as-needed)
  endif()
endif()

# ledgerwick_library(name SOURCES...) makes a static layer library whose headers are included as
# "layer/File.h" from the repository root.
function(ledgerwick_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ledgerwick_warnings)
endfunction()

# ledgerwick_program(name [WIN32] KIND window|cli SOURCES... LIBS libs...) makes one of the two programs; KIND
# picks its Windows resources (resources/CMakeLists.txt). Each finds catalog.json beside its executable when the
# installation has none of its own, so the build puts a copy there.
function(ledgerwick_program name)
  cmake_parse_arguments(P "WIN32" "KIND" "SOURCES;LIBS" ${ARGN})
  if(P_WIN32)
    add_executable(${name} WIN32 ${P_SOURCES})
  else()
    add_executable(${name} ${P_SOURCES})
  endif()
  target_link_libraries(${name} PRIVATE ${P_LIBS} ledgerwick_warnings)
  set_target_properties(${name} PROPERTIES LEDGERWICK_PROGRAM_KIND ${P_KIND})
  add_dependencies(${name} ledgerwick_icon)
  if(WIN32)
    # A 32-bit program may then use up to 4 GB on 64-bit Windows instead of 2 GB.
    target_link_options(${name} PRIVATE -Wl,--large-address-aware)
  endif()
  set(default_catalog ${PROJECT_SOURCE_DIR}/resources/catalog.json)
  if(EXISTS ${default_catalog})
    add_custom_command(TARGET ${name} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${default_catalog} $<TARGET_FILE_DIR:${name}>/catalog.json
      VERBATIM)
  endif()
endfunction()

# ledgerwick_test(name SOURCES... LIBS libs... [LOCK name]) makes one GoogleTest executable and registers each
# of its cases with CTest. Cases that share something outside their own scratch folders name it as LOCK, so
# that CTest never runs two of them at once. A case that hangs fails after two minutes instead of stopping the
# run: the tests of readers that must not wait on what they are given rely on that.
function(ledgerwick_test name)
  cmake_parse_arguments(T "" "LOCK" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} ledgerwick_warnings GTest::gtest GTest::gtest_main GTest::gmock)
  set(properties LABELS unit TIMEOUT 120)
  if(T_LOCK)
    list(APPEND properties RESOURCE_LOCK ${T_LOCK})
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
endfunction()

# ledgerwick_console_test(name SOURCES... LIBS libs...) makes one GoogleTest executable of tests that read back
# what a console of their own shows (Windows only) and registers it as one CTest test, labelled "console". Under
# an emulator (Wine) it runs with an X server of its own, since Wine's consoles have a screen buffer only where
# there is a display (tests/fixtures/on_virtual_display.py).
function(ledgerwick_console_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} ledgerwick_warnings GTest::gtest GTest::gtest_main)
  set(display "")
  if(CMAKE_CROSSCOMPILING_EMULATOR)
    set(display ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tests/fixtures/on_virtual_display.py
                --wine ${CMAKE_CROSSCOMPILING_EMULATOR} --)
  endif()
  add_test(NAME ${name} COMMAND ${display} ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:${name}>)
  set_tests_properties(${name} PROPERTIES LABELS console TIMEOUT 300)
endfunction()

if(BUILD_TESTING)
  include(GoogleTest)
endif()

# ledgerwick_fuzzer(name SOURCES... LIBS libs...) makes one libFuzzer target and registers a CTest run of it
# for LEDGERWICK_FUZZ_SECONDS seconds, labelled "fuzz".
set(LEDGERWICK_FUZZ_SECONDS 60 CACHE STRING "How long each fuzz target runs under CTest")
function(ledgerwick_fuzzer name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${F_SOURCES})
  target_link_libraries(${name} PRIVATE ${F_LIBS} ledgerwick_warnings)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set(corpus ${CMAKE_CURRENT_BINARY_DIR}/${name}-corpus)
  file(MAKE_DIRECTORY ${corpus})
  # A committed seed folder is optional; libFuzzer stops at a folder that does not exist.
  set(seeds ${CMAKE_CURRENT_SOURCE_DIR}/corpus/${name})
  if(NOT EXISTS ${seeds})
    set(seeds "")
  endif()
  add_test(NAME ${name} COMMAND ${name} -max_total_time=${LEDGERWICK_FUZZ_SECONDS} -timeout=20
           -rss_limit_mb=4096 ${corpus} ${seeds})
  set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT 600)
endfunction()

# The layer table is the one place that says which layer builds on which; a change to it configures again.
set(LEDGERWICK_LAYER_TABLE ${PROJECT_SOURCE_DIR}/cmake/layers.txt)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${LEDGERWICK_LAYER_TABLE})

# ledgerwick_layer_links(name) links name, the library of the current folder's layer, to the libraries of the
# layers that its row of cmake/layers.txt builds on, so that the links between the layers follow the table.
function(ledgerwick_layer_links name)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  get_filename_component(last ${folder} NAME)
  if(NOT name STREQUAL "ledgerwick_${last}")
    message(FATAL_ERROR "The library of ${folder}/ is ledgerwick_${last}, not ${name}")
  endif()
  file(STRINGS ${LEDGERWICK_LAYER_TABLE} rows)
  foreach(row IN LISTS rows)
    string(REGEX REPLACE "#.*" "" row "${row}")
    string(STRIP "${row}" row)
    string(REGEX REPLACE "[ \t]+" ";" cells "${row}")
    list(POP_FRONT cells layer)
    if(layer STREQUAL folder)
      set(libraries)
      foreach(lower IN LISTS cells)
        get_filename_component(lower_name ${lower} NAME)
        list(APPEND libraries ledgerwick_${lower_name})
      endforeach()
      target_link_libraries(${name} PUBLIC ${libraries})
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "${folder}/ has no row in cmake/layers.txt (CONTRIBUTING.md says how to add a layer)")
endfunction()

# ledgerwick_folder_library(name) makes a static library from every .cpp file of the current folder and of its
# backend folder for the system built for: posix/ off Windows, win32/ on Windows.
function(ledgerwick_folder_library name)
  if(WIN32)
    set(backend win32)
  else()
    set(backend posix)
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${backend}/*.cpp)
  ledgerwick_library(${name} ${sources})
endfunction()

# ledgerwick_layer(name LIBS libs...) makes the library of one layer from its folder and its backend folder,
# linked to the layers below as cmake/layers.txt says; LIBS are the libraries from outside the project it needs.
function(ledgerwick_layer name)
  cmake_parse_arguments(L "" "" "LIBS" ${ARGN})
  ledgerwick_folder_library(${name})
  ledgerwick_layer_links(${name})
  target_link_libraries(${name} PUBLIC ${L_LIBS})
endfunction()

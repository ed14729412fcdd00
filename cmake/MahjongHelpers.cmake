# Shared compile settings, library and test helpers.

add_library(mahjong_options INTERFACE)
target_compile_options(mahjong_options INTERFACE -Wall -Wextra -Wpedantic)
target_compile_definitions(mahjong_options INTERFACE QT_NO_URL_CAST_FROM_STRING)
if(MAHJONG_WERROR)
  target_compile_options(mahjong_options INTERFACE -Werror)
endif()
if(MAHJONG_SANITIZE)
  target_compile_options(mahjong_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(mahjong_options INTERFACE -fsanitize=address,undefined)
endif()
if(MAHJONG_COVERAGE)
  add_compile_options(-fprofile-instr-generate -fcoverage-mapping)
  add_link_options(-fprofile-instr-generate)
endif()
# A sanitizer's report needs functions, files and lines, which line tables give. Full debug info
# makes the several hundred compiles and links of the test tree markedly slower; ask for it when a
# debugger is wanted.
option(MAHJONG_FULL_DEBUG_INFO "Full debug info in a sanitized tree (line tables only otherwise)" OFF)
if(MAHJONG_SANITIZE AND NOT MAHJONG_FULL_DEBUG_INFO AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  add_compile_options(-gline-tables-only)
endif()

# Most of a library file's compilation is parsing the same Qt and protocol headers; compiling a
# library's files in batches parses them once a batch.
option(MAHJONG_UNITY "Compile the client's libraries in batches of files" ON)

# moc needs a target's own headers only, so a target's moc step does not wait for the libraries it
# links to be built (CMake's default): a library or a test compiles while those below it still do,
# and only its link waits for them. Headers that another target generates (its forms' ui_*.h) are
# still there before anything that includes them compiles: a target's compilation follows the
# generated files of everything it links. Set after project(), which sets the default.
set(CMAKE_AUTOGEN_ORIGIN_DEPENDS OFF)
# The client's libraries are private shared libraries, in the release program and in the tests
# alike: the web module (src/main_window/web_pieces.h) links them like any library and shares their
# singletons, hundreds of test programs each hold only their own code and link in a moment, and the
# program users run is the program the tests run. They and the module live in one library folder,
# laid out in the build tree as installed (lib/jadewick-mahjong beside bin/ or src/), and every
# program and library finds them through a run path relative to its own place: no folder of the
# build machine is written into what is shipped.
set(MAHJONG_INSTALL_LIBRARY_DIR lib/jadewick-mahjong)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/${MAHJONG_INSTALL_LIBRARY_DIR})
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)

# mahjong_ship(<target>): the client program, one of its libraries or its web module, built and
# installed as shipped. Its run path is the same in the build tree and installed (CMake would
# otherwise pad a shorter one with empty entries to edit at install, and the loader takes an empty
# entry for the current folder). Outside the sanitized and coverage trees, which are never shipped:
# source and build folders appear in the binary as paths relative to them (debug information,
# __FILE__; a coverage listing needs them whole), and a library that leaves a symbol undefined
# fails at its link rather than when it is loaded (in a sanitized tree the executable brings the
# sanitizers' runtime, which its libraries leave undefined).
function(mahjong_ship target)
  if(NOT MAHJONG_SANITIZE AND NOT MAHJONG_COVERAGE)
    target_compile_options(${target} PRIVATE -ffile-prefix-map=${PROJECT_SOURCE_DIR}/=
      -ffile-prefix-map=${PROJECT_BINARY_DIR}/=)
  endif()
  set_target_properties(${target} PROPERTIES BUILD_WITH_INSTALL_RPATH ON)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL EXECUTABLE)
    set_target_properties(${target} PROPERTIES INSTALL_RPATH $ORIGIN/../${MAHJONG_INSTALL_LIBRARY_DIR})
    install(TARGETS ${target} RUNTIME DESTINATION bin)
  else()
    set_target_properties(${target} PROPERTIES INSTALL_RPATH $ORIGIN)
    install(TARGETS ${target} LIBRARY DESTINATION ${MAHJONG_INSTALL_LIBRARY_DIR})
    # In a fuzz tree the fuzzer sees the coverage of every library of the client: a fuzz target
    # links any of them, directly or through another.
    if(MAHJONG_FUZZ)
      target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
    endif()
    if(NOT MAHJONG_SANITIZE AND NOT MAHJONG_FUZZ)
      target_link_options(${target} PRIVATE -Wl,-z,defs)
    endif()
  endif()
endfunction()

# mahjong_add_library(<name> SOURCES ... LIBS ...)
function(mahjong_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  mahjong_ship(${name})
  if(MAHJONG_UNITY)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
  endif()
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/..)
  target_link_libraries(${name} PUBLIC mahjong_options ${ARG_LIBS})
endfunction()

# mahjong_add_resources(<target> <name> <qt_add_resources arguments>...)
# The resource <name> compiled into <target>, from an object library of its own: a target's own
# build steps wait for everything it links, and rcc and its compilation need nothing of that.
function(mahjong_add_resources target name)
  set(objects ${target}_resources)
  if(NOT TARGET ${objects})
    add_library(${objects} OBJECT)
    set_target_properties(${objects} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    target_link_libraries(${objects} PRIVATE mahjong_options Qt6::Core)
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:${objects}>)
  endif()
  qt_add_resources(${objects} ${name} ${ARGN})
endfunction()

# Parsing the Qt Test headers is most of the cost of a test's compilation, so every test folder
# shares one precompiled <QtTest>. It is built with the widgets module, whose test helpers
# <QtTest> adds when QT_WIDGETS_LIB is defined, so that widget tests find them; tests without
# widgets merely see declarations they never use. Qt's test macros name the folder
# (QT_TESTCASE_SOURCEDIR), hence one header per folder rather than one for the whole tree.
function(mahjong_use_test_pch target)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(MAKE_C_IDENTIFIER "${folder}" folder)
  set(pch mahjong_pch_${folder})
  if(NOT TARGET ${pch})
    add_library(${pch} OBJECT ${PROJECT_SOURCE_DIR}/tests/support/pch_anchor.cpp)
    target_link_libraries(${pch} PRIVATE mahjong_test_support Qt6::Test Qt6::Widgets)
    target_compile_definitions(${pch} PRIVATE QT_FORCE_ASSERTS
      MAHJONG_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data"
      MAHJONG_TEST_BINARY_DIR="${CMAKE_BINARY_DIR}")
    target_precompile_headers(${pch} PRIVATE <QtTest>)
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
      # Keeps the header byte-identical between builds, so that ccache can reuse what used it.
      target_compile_options(${pch} PRIVATE -Xclang -fno-pch-timestamp)
    endif()
  endif()
  target_precompile_headers(${target} REUSE_FROM ${pch})
  # The test's own moc output is included by its source, which leaves the target's generated moc
  # file empty: loading the precompiled header would be all of its compilation.
  get_target_property(binary_dir ${target} BINARY_DIR)
  set_source_files_properties(${binary_dir}/${target}_autogen/mocs_compilation.cpp
    TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# mahjong_add_test(<name> SOURCES ... LIBS ... [LABELS ...])
# One Qt Test executable, registered with CTest; runs offscreen with its own temporary folders.
function(mahjong_add_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT ARG_SOURCES)
    set(ARG_SOURCES ${name}.cpp)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE mahjong_test_support Qt6::Test ${ARG_LIBS})
  target_compile_definitions(${name} PRIVATE QT_FORCE_ASSERTS
    MAHJONG_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data"
    MAHJONG_TEST_BINARY_DIR="${CMAKE_BINARY_DIR}")
  mahjong_use_test_pch(${name})
  add_test(NAME ${name} COMMAND ${name})
  # With no timings of an earlier run (a fresh build tree) CTest starts the tests in the order they are
  # added, unless their COST says otherwise: a test given more time than the default is a long one,
  # started before the short ones so that it does not run on alone at the end.
  if(ARG_TIMEOUT)
    math(EXPR cost "${ARG_TIMEOUT} / 5")
  else()
    set(ARG_TIMEOUT 120)
    set(cost 0)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT} COST ${cost}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0:abort_on_error=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
    LABELS "${ARG_LABELS}")
endfunction()

# mahjong_add_fuzzer(<name> SOURCES ... LIBS ... SEEDS <dir> [DICT <file>] [RUNS <n>] [MAX_LEN <n>] [TOGETHER | INDEPENDENT])
# A libFuzzer target; CTest runs it for a fixed number of runs over its seeds, with its dictionary,
# and with leak detection: a leak is a failure, except for what the suppressions list (allocations
# of system libraries that live until the process ends). A file <dir>.reaches beside the seed
# folder says what each seed is for (see cmake/RunFuzzer.cmake); TOGETHER checks it also with all the
# seeds played in one process, for a target whose inputs share a session; INDEPENDENT checks each seed
# only so, for a target whose inputs depend on nothing played before them.
function(mahjong_add_fuzzer name)
  cmake_parse_arguments(ARG "TOGETHER;INDEPENDENT" "SEEDS;RUNS;DICT;MAX_LEN" "SOURCES;LIBS" ${ARGN})
  if(NOT MAHJONG_FUZZ)
    return()
  endif()
  if(NOT ARG_RUNS)
    set(ARG_RUNS 20000)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  set(corpus ${CMAKE_CURRENT_BINARY_DIR}/${name}_corpus)
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=1
            LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/fuzz/leak_suppressions.txt:print_suppressions=0
            ${CMAKE_COMMAND} -D FUZZER=$<TARGET_FILE:${name}> -D SEEDS=${ARG_SEEDS} -D CORPUS=${corpus}
            -D RUNS=${ARG_RUNS} -D DICT=${ARG_DICT} -D REACHES=${ARG_SEEDS}.reaches -D TOGETHER=${ARG_TOGETHER}
            -D INDEPENDENT=${ARG_INDEPENDENT} -D MAX_LEN=${ARG_MAX_LEN}
            -P ${PROJECT_SOURCE_DIR}/cmake/RunFuzzer.cmake)
  # Among the longest tests (up to a minute and a half): started early in a fresh build tree (see above).
  set_tests_properties(${name} PROPERTIES TIMEOUT 300 COST 70 LABELS fuzz)
endfunction()

# Small helpers that let each source folder add its own tests, benchmarks and fuzz targets
# without touching the top-level list file.

# quorvane_tests(SOURCES a_test.cpp ... LIBS lib ...)
function(quorvane_tests)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  foreach(src IN LISTS ARG_SOURCES)
    set_property(GLOBAL APPEND PROPERTY QUORVANE_TEST_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/${src})
  endforeach()
  set_property(GLOBAL APPEND PROPERTY QUORVANE_TEST_LIBS ${ARG_LIBS})
endfunction()

# quorvane_benchmarks(SOURCES a_bench.cpp ... LIBS lib ...)
function(quorvane_benchmarks)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  foreach(src IN LISTS ARG_SOURCES)
    set_property(GLOBAL APPEND PROPERTY QUORVANE_BENCH_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/${src})
  endforeach()
  set_property(GLOBAL APPEND PROPERTY QUORVANE_BENCH_LIBS ${ARG_LIBS})
endfunction()

# quorvane_fuzzer(NAME name SOURCES a_fuzz.cpp LIBS lib ...)
function(quorvane_fuzzer)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBS" ${ARGN})
  if(NOT QUORVANE_FUZZERS)
    return()
  endif()
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS})
  target_compile_options(${ARG_NAME} PRIVATE -fsanitize=fuzzer)
  target_link_options(${ARG_NAME} PRIVATE -fsanitize=fuzzer)
endfunction()

# Where GoogleTest's sources are when no package of it exists for the target (Debian's
# googletest package puts them here; on Windows, point it at a clone of GoogleTest).
set(QUORVANE_GOOGLETEST_SOURCE_DIR /usr/src/googletest CACHE PATH
    "GoogleTest sources, built with the tests when no GoogleTest package is found")

# GoogleTest for the target: the installed package where there is one; otherwise built from
# its sources, always so when cross-compiling, since the host's libraries cannot link into a
# Windows executable.
function(quorvane_find_googletest)
  if(NOT CMAKE_CROSSCOMPILING)
    find_package(GTest QUIET)
    if(GTest_FOUND)
      return()
    endif()
  endif()
  if(NOT EXISTS ${QUORVANE_GOOGLETEST_SOURCE_DIR}/CMakeLists.txt)
    message(FATAL_ERROR "No GoogleTest found, nor its sources in "
                        "${QUORVANE_GOOGLETEST_SOURCE_DIR}: install GoogleTest (Debian: "
                        "libgtest-dev libgmock-dev), set QUORVANE_GOOGLETEST_SOURCE_DIR to its "
                        "sources, or build without tests (-DQUORVANE_TESTS=OFF)")
  endif()
  # Nothing of GoogleTest belongs in the release archive.
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  add_subdirectory(${QUORVANE_GOOGLETEST_SOURCE_DIR} ${PROJECT_BINARY_DIR}/googletest
                   EXCLUDE_FROM_ALL SYSTEM)
  # Its own sources are not held to this project's warning flags.
  foreach(target gtest gtest_main gmock gmock_main)
    target_compile_options(${target} PRIVATE $<IF:$<CXX_COMPILER_ID:MSVC>,/w,-w>)
  endforeach()
endfunction()

function(quorvane_finish_targets)
  if(QUORVANE_TESTS)
    quorvane_find_googletest()
    get_property(sources GLOBAL PROPERTY QUORVANE_TEST_SOURCES)
    get_property(libs GLOBAL PROPERTY QUORVANE_TEST_LIBS)
    list(REMOVE_DUPLICATES libs)
    add_executable(quorvane_tests ${sources})
    target_link_libraries(quorvane_tests PRIVATE ${libs} GTest::gmock GTest::gtest_main)
    if(CMAKE_CROSSCOMPILING)
      # One run of the whole binary (through CMAKE_CROSSCOMPILING_EMULATOR, e.g. wine): starting
      # the emulator once per test would cost minutes.
      add_test(NAME quorvane_tests COMMAND quorvane_tests)
      set_tests_properties(quorvane_tests PROPERTIES LABELS unit
                           ENVIRONMENT "QUORVANE_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
    else()
      include(GoogleTest)
      gtest_discover_tests(quorvane_tests DISCOVERY_MODE PRE_TEST PROPERTIES LABELS unit)
    endif()
    # The shipped files are found in the source tree the tests were built from, however the
    # binary is started; QUORVANE_SOURCE_DIR in the environment still overrides it.
    target_compile_definitions(quorvane_tests PRIVATE QUORVANE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  endif()
  if(QUORVANE_BENCHMARKS)
    find_package(benchmark REQUIRED)
    get_property(sources GLOBAL PROPERTY QUORVANE_BENCH_SOURCES)
    get_property(libs GLOBAL PROPERTY QUORVANE_BENCH_LIBS)
    list(REMOVE_DUPLICATES libs)
    add_executable(quorvane_benchmarks ${sources})
    target_link_libraries(quorvane_benchmarks PRIVATE ${libs} benchmark::benchmark_main)
    target_compile_definitions(quorvane_benchmarks PRIVATE
                               QUORVANE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  endif()
endfunction()

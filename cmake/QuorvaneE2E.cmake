# The end-to-end suites: Python scripts that drive the built programs in tmux, natively or, for a
# Windows build made on another system, under its emulator (wine).

# quorvane_e2e_test(NAME SCRIPT script.py TIMEOUT seconds
#                   PROGRAMS VAR=target ... [ENVIRONMENT VAR=value ...] [LABELS label ...])
# Each VAR of PROGRAMS gets the shell command line that starts the target; ENVIRONMENT follows.
# Every such test has the label e2e, and those of LABELS (ctest -L picks a layer).
function(quorvane_e2e_test name)
  cmake_parse_arguments(ARG "" "SCRIPT;TIMEOUT" "PROGRAMS;ENVIRONMENT;LABELS" ${ARGN})
  find_package(Python3 COMPONENTS Interpreter)
  find_program(TMUX_EXECUTABLE tmux)
  if(NOT Python3_Interpreter_FOUND OR NOT TMUX_EXECUTABLE)
    # A test run without its end-to-end layer would pass while testing far less: on a POSIX
    # host, where both are a package away, configuring stops. A build on Windows has no tmux to
    # run the suite in, and goes on without it.
    if(NOT CMAKE_HOST_WIN32)
      message(FATAL_ERROR "The end-to-end test ${name} needs python3 and tmux: install them "
                          "(Debian: apt-get install python3 tmux; scripts/install-deps.sh does), "
                          "or build without tests (-DQUORVANE_TESTS=OFF)")
    endif()
    message(WARNING "python3 or tmux missing: ${name} is not registered")
    return()
  endif()

  set(environment "")
  foreach(program IN LISTS ARG_PROGRAMS)
    string(REGEX MATCH "^([^=]+)=(.+)$" _ "${program}")
    set(variable ${CMAKE_MATCH_1})
    set(target ${CMAKE_MATCH_2})
    if(CMAKE_CROSSCOMPILING)
      # The suites type a shell command line: the emulator and the program, each quoted once.
      set(command "")
      foreach(word IN LISTS CMAKE_CROSSCOMPILING_EMULATOR ITEMS $<TARGET_FILE:${target}>)
        string(APPEND command " '${word}'")
      endforeach()
      string(STRIP "${command}" command)
    else()
      set(command $<TARGET_FILE:${target}>)
    endif()
    list(APPEND environment "${variable}=${command}")
  endforeach()
  list(APPEND environment ${ARG_ENVIRONMENT})

  add_test(NAME ${name} COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_SCRIPT})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT ${ARG_TIMEOUT}
                                          LABELS "e2e;${ARG_LABELS}")
endfunction()

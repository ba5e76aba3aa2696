# The POSIX terminal backend: the key decoder and the renderer are pure and tested like any
# other code; the host puts them and the in-memory console on a real terminal.
if(WIN32)
  return()
endif()

add_library(quorvane_terminal STATIC
  posix/terminal_glyph.cpp
  posix/terminal_key_decoder.cpp
  posix/terminal_renderer.cpp
)
target_include_directories(quorvane_terminal PUBLIC ${PROJECT_SOURCE_DIR}/src)

add_library(quorvane_posix_console STATIC
  posix/posix_console_host.cpp
  posix/terminal_raw_mode.cpp
)
target_link_libraries(quorvane_posix_console PUBLIC
  quorvane_terminal quorvane_memory_console quorvane_process)

quorvane_tests(SOURCES
  posix/terminal_glyph_test.cpp
  posix/terminal_key_decoder_test.cpp
  posix/terminal_renderer_test.cpp
  posix/posix_console_host_test.cpp
  LIBS quorvane_posix_console)
quorvane_benchmarks(SOURCES posix/terminal_renderer_bench.cpp LIBS quorvane_terminal)

# Shows the key records the decoder makes of what a terminal sends.
add_executable(keycodes ${PROJECT_SOURCE_DIR}/tools/keycodes/keycodes.cpp)
target_link_libraries(keycodes PRIVATE quorvane_posix_console)

# The backend in a real terminal emulator: a small program driven through tmux.
if(QUORVANE_TESTS)
  add_executable(quorvane_terminal_demo ${PROJECT_SOURCE_DIR}/tests/terminal/terminal_demo.cpp)
  target_link_libraries(quorvane_terminal_demo PRIVATE quorvane_posix_console)
  add_test(NAME TerminalInTmux
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/terminal/terminal_in_tmux.sh
                   $<TARGET_FILE:quorvane_terminal_demo>)
endif()

quorvane_fuzzer(NAME terminal_key_decoder_fuzz SOURCES posix/terminal_key_decoder_fuzz.cpp
                LIBS quorvane_terminal)
quorvane_fuzzer(NAME terminal_renderer_fuzz SOURCES posix/terminal_renderer_fuzz.cpp
                LIBS quorvane_terminal)

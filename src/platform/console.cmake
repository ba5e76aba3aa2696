# The console host: the in-memory console that tests drive (and the POSIX terminal backend
# renders), and on Windows the real console calls.
add_library(quorvane_memory_console STATIC virtual/memory_console.cpp)
target_include_directories(quorvane_memory_console PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(quorvane_memory_console PUBLIC quorvane_codepage)
quorvane_tests(SOURCES virtual/memory_console_test.cpp LIBS quorvane_memory_console)

# The Windows host's wait for keys, pure so that every platform's tests run it.
add_library(quorvane_input_wait STATIC win32/input_wait.cpp)
target_include_directories(quorvane_input_wait PUBLIC ${PROJECT_SOURCE_DIR}/src)
quorvane_tests(SOURCES win32/input_wait_test.cpp LIBS quorvane_input_wait)

# On Windows, the real console and window calls.
if(WIN32)
  add_library(quorvane_console_host STATIC win32/console_host.cpp)
  target_include_directories(quorvane_console_host PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(quorvane_console_host PUBLIC user32 quorvane_input_wait)
endif()

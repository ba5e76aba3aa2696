# The dialogue ties the lookup to the console; the search and the loader stay free of it.
add_library(quorvane_dialogue STATIC lookup_dialogue.cpp)
target_include_directories(quorvane_dialogue PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(quorvane_dialogue PUBLIC quorvane_lookup quorvane_console)

quorvane_tests(SOURCES lookup_dialogue_test.cpp LIBS quorvane_dialogue quorvane_memory_console)

add_executable(quorvane main.cpp)
target_link_libraries(quorvane PRIVATE quorvane_dialogue quorvane_startup quorvane_process)
quorvane_tests(SOURCES fault_sweep_test.cpp LIBS quorvane_dialogue quorvane_memory_console)

# quorvane-lookup, the second front end: the lookup on standard streams, with no console in it.
add_library(quorvane_lookup_command STATIC lookup_command.cpp stream_lookup_output.cpp
                                           cty_command.cpp clublog_command.cpp)
target_include_directories(quorvane_lookup_command PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(quorvane_lookup_command PUBLIC quorvane_lookup quorvane_streams quorvane_cty
                                                     quorvane_clublog)

quorvane_tests(SOURCES lookup_command_test.cpp cty_command_test.cpp clublog_command_test.cpp LIBS quorvane_lookup_command)

# An installed build names the folder of its shipped Prefix.txt, which quorvane-lookup reads
# when the current directory has none.
set(QUORVANE_DATA_DIR "" CACHE STRING "Folder of the installed Prefix.txt; empty for none")
add_executable(quorvane-lookup lookup_main.cpp)
target_compile_definitions(quorvane-lookup PRIVATE QUORVANE_DATA_DIR="${QUORVANE_DATA_DIR}")
target_link_libraries(quorvane-lookup PRIVATE quorvane_lookup_command)

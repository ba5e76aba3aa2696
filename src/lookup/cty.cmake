# The cty data (cty.csv and cty.dat), read the same way by the converter and by lookups.
add_library(quorvane_cty STATIC ${CMAKE_CURRENT_LIST_DIR}/cty_data.cpp)
target_include_directories(quorvane_cty PUBLIC ${PROJECT_SOURCE_DIR}/src)

quorvane_tests(SOURCES cty_data_test.cpp LIBS quorvane_cty)

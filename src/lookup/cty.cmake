# The cty data (cty.csv and cty.dat), read the same way by the converter and by lookups, and
# the resolver of whole call signs over it.
add_library(quorvane_cty STATIC ${CMAKE_CURRENT_LIST_DIR}/cty_data.cpp
                                ${CMAKE_CURRENT_LIST_DIR}/cty_resolver.cpp
                                ${CMAKE_CURRENT_LIST_DIR}/call_location.cpp
                                ${CMAKE_CURRENT_LIST_DIR}/keyed_hash.cpp)
target_include_directories(quorvane_cty PUBLIC ${PROJECT_SOURCE_DIR}/src)

quorvane_tests(SOURCES cty_data_test.cpp cty_resolver_test.cpp LIBS quorvane_cty)
quorvane_benchmarks(SOURCES cty_resolver_bench.cpp LIBS quorvane_cty)
quorvane_fuzzer(NAME cty_resolver_fuzz SOURCES cty_resolver_fuzz.cpp LIBS quorvane_cty)

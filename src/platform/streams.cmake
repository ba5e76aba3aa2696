# Standard streams and the text they carry, for the command-line front end.
add_library(quorvane_streams STATIC ${QUORVANE_PLATFORM_DIR}/standard_streams.cpp
                                    ${QUORVANE_PLATFORM_DIR}/stream_text.cpp)
target_include_directories(quorvane_streams PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(quorvane_streams PUBLIC quorvane_codepage)
if(NOT WIN32)
  quorvane_tests(SOURCES posix/stream_text_test.cpp LIBS quorvane_streams)
endif()

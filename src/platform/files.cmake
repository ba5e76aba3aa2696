# File access: the real calls of the platform the program is built for.
if(WIN32)
  add_library(quorvane_file_access STATIC win32/file_access.cpp)
else()
  add_library(quorvane_file_access STATIC posix/file_access.cpp)
  quorvane_tests(SOURCES posix/file_access_test.cpp LIBS quorvane_file_access)
endif()
target_include_directories(quorvane_file_access PUBLIC ${PROJECT_SOURCE_DIR}/src)

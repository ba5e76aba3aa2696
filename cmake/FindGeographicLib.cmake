# GeographicLib for the programs that link Quorvane's static library: GeographicLib's own CMake
# package where one is installed, else its library and headers found where Debian puts them
# (libgeographiclib-dev ships neither a package nor a find module on CMake's path). Gives the
# target GeographicLib::GeographicLib.
find_package(GeographicLib CONFIG QUIET)
if(NOT TARGET GeographicLib::GeographicLib)
  find_path(GeographicLib_INCLUDE_DIR GeographicLib/Geodesic.hpp)
  find_library(GeographicLib_LIBRARY NAMES GeographicLib)
  include(FindPackageHandleStandardArgs)
  find_package_handle_standard_args(GeographicLib
                                    REQUIRED_VARS GeographicLib_LIBRARY GeographicLib_INCLUDE_DIR)
  if(GeographicLib_FOUND)
    add_library(GeographicLib::GeographicLib UNKNOWN IMPORTED)
    set_target_properties(GeographicLib::GeographicLib PROPERTIES
                          IMPORTED_LOCATION ${GeographicLib_LIBRARY}
                          INTERFACE_INCLUDE_DIRECTORIES ${GeographicLib_INCLUDE_DIR})
  endif()
else()
  set(GeographicLib_FOUND TRUE)
endif()

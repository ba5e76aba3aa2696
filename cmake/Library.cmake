# What a logger builds against: the public headers, the shared and static libraries, a CMake
# package (find_package(quorvane CONFIG) gives quorvane::quorvane and quorvane::quorvane_static)
# and a pkg-config file. The shared library itself is the `runtime` component, all else that a
# build against it needs the `development` one, as Debian packages them apart. A project that
# takes Quorvane in installs the shared library its programs load, and the rest only with
# QUORVANE_INSTALL.
if(NOT TARGET quorvane_shared)
  return()
endif()
# The Windows archive holds the library (cmake/Install.cmake); taken into another project, the
# DLL goes where that project's programs are, and the rest with QUORVANE_INSTALL.
if(WIN32)
  if(NOT QUORVANE_PROGRAMS)
    install(TARGETS quorvane_shared RUNTIME DESTINATION bin)
    if(QUORVANE_INSTALL)
      install(TARGETS quorvane_shared quorvane_static ARCHIVE DESTINATION lib)
      install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/quorvane DESTINATION include)
    endif()
  endif()
  return()
endif()

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

if(NOT QUORVANE_INSTALL)
  install(TARGETS quorvane_shared LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime
                                          NAMELINK_SKIP)
  return()
endif()

set(QUORVANE_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/quorvane)
install(TARGETS quorvane_shared quorvane_static EXPORT quorvaneTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime
                NAMELINK_COMPONENT development
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/quorvane
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT development)
install(EXPORT quorvaneTargets NAMESPACE quorvane:: DESTINATION ${QUORVANE_CMAKE_DIR}
        COMPONENT development)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/quorvaneConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/library/quorvaneConfig.cmake
                              INSTALL_DESTINATION ${QUORVANE_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/library/quorvaneConfigVersion.cmake
                                 COMPATIBILITY AnyNewerVersion)
install(FILES ${PROJECT_BINARY_DIR}/library/quorvaneConfig.cmake
              ${PROJECT_BINARY_DIR}/library/quorvaneConfigVersion.cmake
              ${PROJECT_SOURCE_DIR}/cmake/FindGeographicLib.cmake
        DESTINATION ${QUORVANE_CMAKE_DIR} COMPONENT development)

# The .pc file finds the prefix from its own place, so that an installed tree can be moved
# (cmake --install --prefix) as the commands' can.
set(QUORVANE_PKGCONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH QUORVANE_PC_TO_PREFIX ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig
     ${CMAKE_INSTALL_PREFIX})
string(REGEX REPLACE "/$" "" QUORVANE_PC_TO_PREFIX "${QUORVANE_PC_TO_PREFIX}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/quorvane.pc.in ${PROJECT_BINARY_DIR}/library/quorvane.pc
               @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/library/quorvane.pc DESTINATION ${QUORVANE_PKGCONFIG_DIR}
        COMPONENT development)

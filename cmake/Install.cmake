# What `cmake --install` and CPack put where. On Windows: the release archive, flat, as users
# unpack it beside their data. Elsewhere: the usual layout of a Linux program (GNUInstallDirs),
# and a Debian package of it.
include(GNUInstallDirs)

# Directories made by the install are 0755 whatever the builder's umask, as packages want them.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_PACKAGE_NAME quorvane)
# The package's version carries the version of the cty data it ships (cty.csv names it in its
# =VERyyyymmdd entry), so that a package with newer data is an upgrade.
file(STRINGS data/cty.csv data_version_line REGEX "=VER[0-9]+" LIMIT_COUNT 1)
string(REGEX MATCH "=VER([0-9]+)" data_version_token "${data_version_line}")
if(NOT CMAKE_MATCH_1)
  message(FATAL_ERROR "data/cty.csv names no version (no =VERyyyymmdd entry)")
endif()
set(QUORVANE_PACKAGE_VERSION ${PROJECT_VERSION}+cty${CMAKE_MATCH_1})
set(CPACK_PACKAGE_VENDOR "Dorvel Pemberk QX0ZZQ")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "which DXCC entity a call sign belongs to")
set(CPACK_PACKAGE_CONTACT "Quorvane developers <quorvane@example.org>"
    CACHE STRING "The maintainer named in the Debian package and its changelog")

if(WIN32)
  install(TARGETS quorvane quorvane-lookup quorvane-cty-convert quorvane-adif RUNTIME DESTINATION .)
  install(FILES data/Prefix.txt data/cty.csv DESTINATION .)
  # The C API for Windows loggers: quorvane.dll beside the programs, its header, and the import
  # library (mingw's, and the .def file that other toolchains make theirs from).
  install(TARGETS quorvane_shared RUNTIME DESTINATION . ARCHIVE DESTINATION lib)
  install(FILES include/quorvane/quorvane.h include/quorvane/export.h
          DESTINATION include/quorvane)
  install(FILES ${PROJECT_BINARY_DIR}/quorvane.def DESTINATION lib)
  # The texts get Windows line ends, for the plainest of text editors.
  configure_file(data/NOTICE NOTICE.txt @ONLY NEWLINE_STYLE CRLF)
  configure_file(LICENSE LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
  configure_file(packaging/README-windows.txt README.txt @ONLY NEWLINE_STYLE CRLF)
  install(FILES ${PROJECT_BINARY_DIR}/LICENSE.txt ${PROJECT_BINARY_DIR}/NOTICE.txt
                ${PROJECT_BINARY_DIR}/README.txt DESTINATION .)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME quorvane-${PROJECT_VERSION}-win64)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
  include(CPack)
  return()
endif()

set(QUORVANE_INSTALL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/quorvane)
set(QUORVANE_INSTALL_PROGRAM_DIR ${CMAKE_INSTALL_LIBEXECDIR}/quorvane)
# The same, as the manual pages name them.
set(QUORVANE_FULL_DATA_DIR ${CMAKE_INSTALL_FULL_DATADIR}/quorvane)
set(QUORVANE_FULL_PROGRAM_DIR ${CMAKE_INSTALL_FULL_LIBEXECDIR}/quorvane)

# The interactive program reads Prefix.txt from the current directory and nowhere else; the
# installed `quorvane` command is a launcher that picks that directory, as quorvane-lookup
# --data-folder names it. It finds the program relative to itself, so an installed tree can be
# moved (cmake --install --prefix).
install(TARGETS quorvane RUNTIME DESTINATION ${QUORVANE_INSTALL_PROGRAM_DIR})
file(RELATIVE_PATH QUORVANE_BIN_TO_PROGRAM ${CMAKE_INSTALL_FULL_BINDIR}
     ${QUORVANE_FULL_PROGRAM_DIR}/quorvane)
configure_file(packaging/quorvane.sh ${PROJECT_BINARY_DIR}/install/quorvane @ONLY)
install(PROGRAMS ${PROJECT_BINARY_DIR}/install/quorvane DESTINATION ${CMAKE_INSTALL_BINDIR})

# Every command finds the installed data relative to its own executable (bin/../share/quorvane,
# the path src/platform/posix computes the same way), so an installed tree can be moved too.
install(TARGETS quorvane-lookup quorvane-cty-convert quorvane-adif RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})


install(FILES data/Prefix.txt data/cty.csv data/NOTICE DESTINATION ${QUORVANE_INSTALL_DATA_DIR})

# Manual pages and the changelog go in compressed, as man and Debian expect them; gzip -n keeps
# the build reproducible (no name, no time stamp).
set(compressed)
foreach(page quorvane.1 quorvane-lookup.1 quorvane-adif.1 quorvane-cty-convert.1)
  configure_file(man/${page} ${PROJECT_BINARY_DIR}/install/${page} @ONLY)
  list(APPEND compressed ${page})
endforeach()
configure_file(packaging/changelog ${PROJECT_BINARY_DIR}/install/changelog @ONLY)
list(APPEND compressed changelog)
set(compressed_outputs)
foreach(file IN LISTS compressed)
  add_custom_command(
    OUTPUT ${PROJECT_BINARY_DIR}/install/${file}.gz
    COMMAND gzip -9 -n -f -k ${file}
    DEPENDS ${PROJECT_BINARY_DIR}/install/${file}
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}/install
    VERBATIM)
  list(APPEND compressed_outputs ${PROJECT_BINARY_DIR}/install/${file}.gz)
endforeach()
add_custom_target(quorvane_install_texts ALL DEPENDS ${compressed_outputs})
list(FILTER compressed_outputs INCLUDE REGEX "\\.1\\.gz$")
install(FILES ${compressed_outputs} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Only a system's own packages are checked by lintian.
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  install(FILES packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
          RENAME quorvane)
endif()
install(FILES README.md LICENSE data/NOTICE packaging/copyright ${PROJECT_BINARY_DIR}/install/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Debian package: `cpack -G DEB` in a build configured as scripts/package.sh does.
set(CPACK_GENERATOR DEB)
# The commands' package: the library's files (the `library` component) wait for packages of
# their own.
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};quorvane;Unspecified;/")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
set(CPACK_DEBIAN_PACKAGE_VERSION ${QUORVANE_PACKAGE_VERSION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Computed from the binaries by dpkg-shlibdeps (dpkg-dev).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Debian's copy of the cty data, another source of it for quorvane-cty-convert and --cty.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS hamradio-files)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Tells a radio operator which country or entity (DXCC entity) a call sign,
or its leading part, belongs to, from the country-files prefix data.
.
The package holds four commands: quorvane, the interactive lookup on a
60 x 25 screen in the terminal; quorvane-lookup, the same lookup for
scripts, logging programs and cluster filters, and whole call signs from
the cty data; quorvane-adif, which fills the entity fields of ADIF logs;
and quorvane-cty-convert, which makes the prefix data file from a newer
cty.csv. The country-files cty.csv data of 3 June 2026 comes with it.")
include(CPack)

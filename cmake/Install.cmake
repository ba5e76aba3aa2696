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
set(CPACK_PACKAGE_CONTACT "Quorvane developers <quorvane@example.org>"
    CACHE STRING "The maintainer named in the Debian package and its changelog")

if(WIN32)
  install(TARGETS quorvane quorvane-lookup quorvane-cty-convert quorvane-adif quorvane-update
          RUNTIME DESTINATION .)
  install(FILES data/Prefix.txt data/cty.csv DESTINATION .)
  # The C API for Windows loggers: quorvane.dll beside the programs, its header, and the import
  # library (mingw's, and the .def file that other toolchains make theirs from).
  install(TARGETS quorvane_shared RUNTIME DESTINATION . ARCHIVE DESTINATION lib)
  install(FILES include/quorvane/quorvane.h include/quorvane/quorvane_geo.h
                include/quorvane/export.h DESTINATION include/quorvane)
  # The C++ classes too, with the static library (libquorvane.a, the engines, pugixml and
  # GeographicLib inside): usable from mingw-w64's g++ only, as C++ has no common ABI on Windows.
  install(TARGETS quorvane_static ARCHIVE DESTINATION lib)
  install(FILES include/quorvane/data.h include/quorvane/geo.h DESTINATION include/quorvane)
  install(FILES ${PROJECT_BINARY_DIR}/quorvane.def DESTINATION lib)
  # The texts get Windows line ends, for the plainest of text editors.
  configure_file(data/NOTICE NOTICE.txt @ONLY NEWLINE_STYLE CRLF)
  configure_file(LICENSE LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
  configure_file(packaging/README-windows.txt README.txt @ONLY NEWLINE_STYLE CRLF)
  # GeographicLib (MIT), compiled into the programs and the libraries, with its notice.
  configure_file(${QUORVANE_GEOGRAPHICLIB_SOURCE_DIR}/LICENSE.txt GeographicLib-LICENSE.txt
                 @ONLY NEWLINE_STYLE CRLF)
  # pugixml (MIT), compiled into the programs that read Club Log's data and the libraries.
  configure_file(${QUORVANE_PUGIXML_SOURCE_DIR}/LICENSE.md pugixml-LICENSE.txt @ONLY
                 NEWLINE_STYLE CRLF)
  install(FILES ${PROJECT_BINARY_DIR}/LICENSE.txt ${PROJECT_BINARY_DIR}/NOTICE.txt
                ${PROJECT_BINARY_DIR}/README.txt ${PROJECT_BINARY_DIR}/GeographicLib-LICENSE.txt
                ${PROJECT_BINARY_DIR}/pugixml-LICENSE.txt
          DESTINATION .)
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
install(TARGETS quorvane-lookup quorvane-cty-convert quorvane-adif quorvane-update
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})


install(FILES data/Prefix.txt data/cty.csv data/NOTICE DESTINATION ${QUORVANE_INSTALL_DATA_DIR})

# Manual pages and the changelog go in compressed, as man and Debian expect them; gzip -n keeps
# the build reproducible (no name, no time stamp).
set(compressed)
foreach(page quorvane.1 quorvane-lookup.1 quorvane-adif.1 quorvane-cty-convert.1 quorvane-update.1)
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
install(FILES README.md docs/guide.md LICENSE data/NOTICE packaging/copyright
              ${PROJECT_BINARY_DIR}/install/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Debian packages: `cpack -G DEB` in a build configured as scripts/package.sh does. Split as
# Debian splits a library: the commands (quorvane), the shared library under its SONAME
# (libquorvane<N>), what a build against it needs (libquorvane-dev), and the Python module
# (python3-quorvane). The commands and the module carry the engines inside, so they depend on no
# other package of these.
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};quorvane;ALL;/")
set(CPACK_COMPONENTS_ALL tools)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
set(CPACK_DEBIAN_PACKAGE_VERSION ${QUORVANE_PACKAGE_VERSION})
set(CPACK_DEBIAN_PACKAGE_SOURCE quorvane)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Computed from the binaries by dpkg-shlibdeps (dpkg-dev).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})

set(CPACK_DEBIAN_TOOLS_PACKAGE_NAME quorvane)
set(CPACK_DEBIAN_TOOLS_PACKAGE_SECTION hamradio)
# Debian's copy of the cty data, another source of it for quorvane-cty-convert and --cty.
set(CPACK_DEBIAN_TOOLS_PACKAGE_SUGGESTS hamradio-files)
set(CPACK_DEBIAN_TOOLS_DESCRIPTION
    "which DXCC entity a call sign belongs to
Tells a radio operator which country or entity (DXCC entity) a call sign,
or its leading part, belongs to, from the country-files prefix data.
.
The package holds five commands: quorvane, the interactive lookup on a
60 x 25 screen in the terminal; quorvane-lookup, the same lookup for
scripts, logging programs and cluster filters, and whole call signs from
the cty data; quorvane-adif, which fills the entity fields of ADIF logs;
quorvane-update, which installs the current data for the user; and
quorvane-cty-convert, which makes the prefix data file from a newer
cty.csv. The country-files cty.csv data of 3 June 2026 comes with it.")

# Every package holds the copyright and the changelog in a folder of its own name.
function(quorvane_package_docs component package)
  install(FILES packaging/copyright ${PROJECT_BINARY_DIR}/install/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
endfunction()

set(library_summary "The library answers, from cty.csv, cty.dat or Club Log's cty.xml, which
DXCC entity a whole call sign belongs to at the time of a contact: the
entity's number, names, continent, zones and place, and whether Club Log
would take the contact. Loggers, contest tools and cluster filters call it
from C or C++.")
if(TARGET quorvane_shared)
  get_target_property(soversion quorvane_shared SOVERSION)
  set(runtime_package libquorvane${soversion})
  list(APPEND CPACK_COMPONENTS_ALL runtime development)
  set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME ${runtime_package})
  set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
  # The data search (quorvane_data_open_found) of a program in /usr/bin ends in the commands'
  # /usr/share/quorvane.
  set(CPACK_DEBIAN_RUNTIME_PACKAGE_SUGGESTS quorvane)
  # Its shlibs file: a program built against this version needs at least this version.
  set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
  set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
  # libc's ldconfig trigger refreshes the loader's cache as the library comes and goes.
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/install/runtime/triggers
       CONTENT "activate-noawait ldconfig\n")
  set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA ${PROJECT_BINARY_DIR}/install/runtime/triggers)
  set(CPACK_DEBIAN_RUNTIME_DESCRIPTION
      "DXCC entity of a call sign - shared library
${library_summary}
.
This package holds the shared library.")
  quorvane_package_docs(runtime ${runtime_package})

  set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libquorvane-dev)
  set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
  # The static library needs pugixml, zlib and GeographicLib at link time, and the CMake
  # package finds them.
  set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS
      "${runtime_package} (= ${QUORVANE_PACKAGE_VERSION}), libpugixml-dev, zlib1g-dev, libgeographiclib-dev")
  set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION
      "DXCC entity of a call sign - development files
${library_summary}
.
This package holds the C and C++ headers, the static library, the link to
the shared one, and the files pkg-config and CMake's find_package read.")
  quorvane_package_docs(development libquorvane-dev)
endif()

if(TARGET quorvane_python)
  # The module is built for one version of Debian's python3.
  get_directory_property(python_major DIRECTORY src/python DEFINITION Python_VERSION_MAJOR)
  get_directory_property(python_minor DIRECTORY src/python DEFINITION Python_VERSION_MINOR)
  math(EXPR python_next "${python_minor} + 1")
  list(APPEND CPACK_COMPONENTS_ALL python)
  set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME python3-quorvane)
  set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
  # CtyData() with no path searches as the commands do, and for /usr/bin/python3 that ends in
  # the commands' package's data, /usr/share/quorvane.
  set(CPACK_DEBIAN_PYTHON_PACKAGE_RECOMMENDS quorvane)
  set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS
      "python3 (>= ${python_major}.${python_minor}~), python3 (<< ${python_major}.${python_next})")
  set(CPACK_DEBIAN_PYTHON_DESCRIPTION
      "DXCC entity of a call sign - Python 3 module
${library_summary}
.
This package holds the module quorvane for Python 3, with its type stubs.")
  quorvane_package_docs(python python3-quorvane)
endif()
include(CPack)

# pugixml, chosen once for the whole build: Debian's static library natively (no run-time
# package to depend on); compiled from its sources where those are given, as the Windows build
# does with Debian's source package. Sets QUORVANE_PUGIXML_LIBRARY, the target to link, and
# QUORVANE_PUGIXML_FROM_SOURCES, true when that target is this build's own.
include_guard(GLOBAL)

set(QUORVANE_PUGIXML_SOURCE_DIR "" CACHE PATH "pugixml's sources, compiled in when set")
if(QUORVANE_PUGIXML_SOURCE_DIR)
  if(NOT EXISTS ${QUORVANE_PUGIXML_SOURCE_DIR}/src/pugixml.cpp)
    message(FATAL_ERROR "No pugixml sources in ${QUORVANE_PUGIXML_SOURCE_DIR}: run "
                        "scripts/fetch-pugixml-source.sh (Debian's source package), or set "
                        "QUORVANE_PUGIXML_SOURCE_DIR to pugixml's sources")
  endif()
  add_library(quorvane_pugixml STATIC ${QUORVANE_PUGIXML_SOURCE_DIR}/src/pugixml.cpp)
  target_include_directories(quorvane_pugixml SYSTEM PUBLIC ${QUORVANE_PUGIXML_SOURCE_DIR}/src)
  # Its own sources are not held to this project's warning flags.
  target_compile_options(quorvane_pugixml PRIVATE $<IF:$<CXX_COMPILER_ID:MSVC>,/w,-w>)
  set(QUORVANE_PUGIXML_LIBRARY quorvane_pugixml)
  set(QUORVANE_PUGIXML_FROM_SOURCES TRUE)
else()
  # GLOBAL: every folder links the same imported target.
  find_package(pugixml REQUIRED GLOBAL)
  if(TARGET pugixml::static)
    set(QUORVANE_PUGIXML_LIBRARY pugixml::static)
  else()
    set(QUORVANE_PUGIXML_LIBRARY pugixml::pugixml)
  endif()
  set(QUORVANE_PUGIXML_FROM_SOURCES FALSE)
endif()

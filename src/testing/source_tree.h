// The source tree, for tests that read the files shipped in it: the tree the tests were built
// from, or QUORVANE_SOURCE_DIR from the environment when it is set (a run on another system,
// such as under Wine, names the same tree its own way there).
#pragma once

#include <cstdlib>
#include <filesystem>

namespace quorvane {

inline std::filesystem::path SourceTree() {
  const char* given = std::getenv("QUORVANE_SOURCE_DIR");
  if (given != nullptr && *given != '\0') return given;
#ifdef QUORVANE_SOURCE_DIR
  return QUORVANE_SOURCE_DIR;
#else
  return ".";
#endif
}

}  // namespace quorvane

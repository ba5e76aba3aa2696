#include "platform/data_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#ifndef QUORVANE_BIN_TO_DATA
#define QUORVANE_BIN_TO_DATA "../share/quorvane"
#endif

namespace quorvane::platform {

bool PathExists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

bool IsDevice(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISCHR(info.st_mode);
}

bool IsRegularFile(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool SameFile(const std::string& first, const std::string& second) {
  struct stat a;
  struct stat b;
  return stat(first.c_str(), &a) == 0 && stat(second.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
         a.st_ino == b.st_ino;
}

std::string UserDataFolder(std::string_view program) {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  if (dataHome != nullptr && dataHome[0] == '/')
    return std::string(dataHome) + "/" + std::string(program);
  if (home != nullptr && home[0] != '\0') {
    return std::string(home) + "/.local/share/" + std::string(program);
  }
  return {};
}

std::string ExecutableFolder() {
  std::string path(4096, '\0');
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
  if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) return {};
  path.resize(static_cast<std::size_t>(length));
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {};
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

bool FolderIsTrusted(const std::string& folder) {
  if (folder.empty() || folder.front() != '/') return false;
  const uid_t user = getuid();
  std::filesystem::path path = std::filesystem::path(folder).lexically_normal();
  bool anyChecked = false;
  while (true) {
    struct stat info;
    if (stat(path.c_str(), &info) == 0) {
      if (!S_ISDIR(info.st_mode)) return false;
      if (info.st_uid != 0 && info.st_uid != user) return false;
      if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) return false;
      anyChecked = true;
    } else if (errno != ENOENT) {
      return false;
    }
    if (!path.has_relative_path()) break;  // "/" itself was the last
    path = path.parent_path();
  }
  return anyChecked;
}

DataSearch SystemDataSearch() {
  DataSearch search;
  search.userFolder = CurrentDataFolder(UserDataFolder("quorvane"));
  const std::string executable = ExecutableFolder();
  // bin/../share/quorvane as /usr/share/quorvane: the path the user would write.
  if (!executable.empty()) {
    const std::string installed =
        (std::filesystem::path(executable) / QUORVANE_BIN_TO_DATA).lexically_normal().string();
    if (FolderIsTrusted(installed)) search.installedFolder = installed;
  }
  return search;
}

std::u16string PathToWide(std::string_view path) {
  std::u16string wide;
  wide.reserve(path.size());
  std::size_t i = 0;
  while (i < path.size()) {
    const auto byte = static_cast<unsigned char>(path[i]);
    int continuations = 0;
    char32_t point = byte;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (byte >= 0xC2 && byte <= 0xDF) {
      continuations = 1;
      point = byte & 0x1Fu;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
      continuations = 2;
      point = byte & 0x0Fu;
      if (byte == 0xE0) low = 0xA0;
      if (byte == 0xED) high = 0x9F;  // no surrogates
    } else if (byte >= 0xF0 && byte <= 0xF4) {
      continuations = 3;
      point = byte & 0x07u;
      if (byte == 0xF0) low = 0x90;
      if (byte == 0xF4) high = 0x8F;
    } else if (byte >= 0x80) {
      continuations = -1;
    }
    bool valid = continuations >= 0;
    if (continuations > 0) {
      for (int k = 1; valid && k <= continuations; ++k) {
        if (i + static_cast<std::size_t>(k) >= path.size()) {
          valid = false;
          break;
        }
        const auto next = static_cast<unsigned char>(path[i + static_cast<std::size_t>(k)]);
        if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) valid = false;
        point = (point << 6) | (next & 0x3Fu);
      }
    }
    if (!valid) {
      wide.push_back(static_cast<char16_t>(0xDC00 + byte));
      ++i;
      continue;
    }
    if (point >= 0x10000) {
      wide.push_back(static_cast<char16_t>(0xD800 + ((point - 0x10000) >> 10)));
      wide.push_back(static_cast<char16_t>(0xDC00 + ((point - 0x10000) & 0x3FF)));
    } else {
      wide.push_back(static_cast<char16_t>(point));
    }
    i += static_cast<std::size_t>(continuations) + 1;
  }
  return wide;
}

}  // namespace quorvane::platform

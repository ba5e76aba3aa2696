// Club Log's country data (cty.xml, or cty.xml.gz as Club Log serves it): the entities with
// their dates, and the dated records that tie calls to them: whole-call exceptions, prefixes,
// invalid operations and CQ zone exceptions. Texts are kept as the file gives them.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "clublog/clublog_time.h"

namespace quorvane {

struct ClublogEntity {
  int adif = 0;  // the DXCC (ADIF) entity number
  std::string_view name;
  std::string_view prefix;  // the entity's primary prefix
  bool deleted = false;
  std::string_view cqZone;
  std::string_view continent;
  std::string_view latitude;   // degrees, North positive
  std::string_view longitude;  // degrees, East positive
  ClublogTime start = kOpenStart;
  ClublogTime end = kOpenEnd;
  // Club Log takes contacts with a whitelisted entity only from calls it lists for it, from
  // whitelistStart on (always when the data gives no start).
  bool whitelist = false;
  ClublogTime whitelistStart = kOpenStart;

  bool operator==(const ClublogEntity&) const = default;
};

// One exception, prefix, invalid operation or zone exception; each kind fills what it has.
struct ClublogRecord {
  std::string_view call;    // the whole call, or the prefix
  std::string_view entity;  // the entity's name; for a prefix without a number, what it is
                            // instead ("INVALID", "MARITIME MOBILE")
  int adif = -1;            // -1: none given
  std::string_view cqZone;  // a zone exception's zone goes here too
  std::string_view continent;
  std::string_view latitude;
  std::string_view longitude;
  ClublogTime start = kOpenStart;  // inclusive; a start after the end holds at no time
  ClublogTime end = kOpenEnd;      // inclusive

  bool HoldsAt(ClublogTime time) const { return start <= time && time <= end; }
  bool operator==(const ClublogRecord&) const = default;
};

struct ClublogData {
  std::string_view date;  // when Club Log generated the file, as it says
  std::vector<ClublogEntity> entities;
  std::vector<ClublogRecord> exceptions;
  std::vector<ClublogRecord> prefixes;
  std::vector<ClublogRecord> invalidOperations;
  std::vector<ClublogRecord> zoneExceptions;
  std::shared_ptr<const void> storage;  // what the views point into
};

// Reads cty.xml, packed with gzip or not (told by its first bytes). On success gives true and
// fills data; otherwise gives false, leaves data alone and says in error where and why ("line
// 12: ...", for packed data "line 12 (offset 3456 of the unpacked text): ...").
bool ParseClublog(std::string bytes, ClublogData& data, std::string& error);
// The same with a bound of its own on what packed data may unpack to, rather than the readers'
// kMaxUnpackedSize (clublog_gzip.h).
bool ParseClublog(std::string bytes, ClublogData& data, std::string& error,
                  std::size_t maxUnpackedSize);

// Reads the file named by path (cty.xml or cty.xml.gz; a pipe reads too, a device is refused)
// and parses it. False with a message that starts with the path.
bool ReadClublogFile(const std::string& path, ClublogData& data, std::string& error);

}  // namespace quorvane

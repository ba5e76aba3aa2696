// What an update changes, told in a few lines: the version from and to, the entities added and
// removed, and how many prefixes and exact calls came and went.
#pragma once

#include <string>

#include "clublog/clublog_data.h"
#include "cty/cty_data.h"

namespace quorvane {

// Lines, each begun with two blanks, that tell what changed from the installed cty data (null:
// none installed) to the new.
std::string CtyChanges(const CtyData* installed, const CtyData& fresh);
std::string ClublogChanges(const ClublogData* installed, const ClublogData& fresh);

}  // namespace quorvane

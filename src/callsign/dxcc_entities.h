// ADIF's own names of the DXCC entities, compiled in, so that COUNTRY is always spelt as ADIF
// spells it, whatever the data file calls the entity.
#pragma once

#include <string_view>

namespace quorvane {

// The name of an entity code, current or deleted; empty for 0 (no entity) and for a code ADIF
// does not list.
std::string_view DxccEntityName(int code);

}  // namespace quorvane

// Rules that Club Log applies in software because its data cannot say them: the country files
// (cty.xml, cty.csv) list a bare prefix plus the calls known to break it, and leave the rest to
// the program that reads them. Club Log asks such programs to apply the same rules. Each rule
// answers with an ADIF entity number (0: the rule does not speak) and is kept as a table, so
// that it reads as published; the engines decide when the data leaves them room.
#pragma once

#include <cstdint>
#include <string_view>

namespace quorvane {

inline constexpr int kAdifAntarctica = 13;
inline constexpr int kAdifArgentina = 100;
inline constexpr int kAdifGuantanamoBay = 105;
inline constexpr int kAdifReunion = 453;
inline constexpr int kAdifUnitedStates = 291;

// A KG4 call is Guantanamo Bay when its suffix (the letters after its number) has two
// characters, the United States otherwise. For a home call whose answer is the data's bare KG4
// prefix.
int Kg4RuleEntity(std::string_view homeCall);

// Argentina's Antarctic calls: AY, AZ or LO-LW, one digit, a suffix beginning with Z. For a home
// call whose answer is a prefix of Argentina's or Antarctica's.
int ArgentineAntarcticRuleEntity(std::string_view homeCall);

// The French islands of the Indian Ocean signed from Reunion: FR/E, FR/G, FR/J, FR/T (or an FR
// call with /E, /G, /J, /T) until Club Log's rule ends, at kTaafRuleEnd.
int TaafRuleEntity(std::string_view call);
// 2007-02-21 00:00:00 UTC, seconds since 1970: from then the islands have FT prefixes.
inline constexpr std::int64_t kTaafRuleEnd = 1172016000;

// Every entity the rules above can give, for engines that prepare an answer for each.
inline constexpr int kSoftwareRuleEntities[] = {13, 99, 105, 124, 238, 240, 241, 276, 291};

}  // namespace quorvane

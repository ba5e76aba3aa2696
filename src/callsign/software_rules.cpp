#include "callsign/software_rules.h"

#include <array>

#include "callsign/call_characters.h"
#include "text/short_bytes.h"

namespace quorvane {

namespace {

struct LetterEntity {
  char letter;
  int adif;
};

// Club Log, "Antarctic callsigns of Argentina" (Alan 5B4AHJ, clublog.freshdesk.com article
// 53835), after DX NEWS-SHEET No. 193 of 1965-11-30 and CQ Magazine of March 1962: the second
// letter of a two-letter Z suffix names the base. A lone Z and three-letter Z suffixes are
// Antarctica by default; ZZ is not in the table and stays with the data.
constexpr std::array<LetterEntity, 25> kArgentineZSuffixes = {{
    {'A', 238}, {'G', 238}, {'M', 238},                                     // South Orkney
    {'Y', 240},                                                             // South Sandwich
    {'C', 241}, {'I', 241}, {'O', 241}, {'S', 241}, {'T', 241},             // South Shetland
    {'B', 13},  {'D', 13},  {'E', 13},  {'F', 13},  {'H', 13},  {'J', 13},  // Antarctica
    {'K', 13},  {'L', 13},  {'N', 13},  {'P', 13},  {'Q', 13},  {'R', 13},
    {'U', 13},  {'V', 13},  {'W', 13},  {'X', 13},
}};

// Club Log, "TAAF - Les Iles Eparses" (article 3000024253): until 2007-02-21, when Reunion
// stopped administering them, the islands were signed FR/E Europa, FR/G Glorioso, FR/J Juan de
// Nova, FR/T Tromelin. Juan de Nova and Europa are one entity.
constexpr std::array<LetterEntity, 4> kTaafIslands = {{
    {'E', 124},
    {'G', 99},
    {'J', 124},
    {'T', 276},
}};

int EntityOfLetter(const LetterEntity* table, std::size_t size, char letter) {
  for (std::size_t i = 0; i < size; ++i) {
    if (table[i].letter == letter) return table[i].adif;
  }
  return 0;
}

// Argentina's prefixes that the Antarctic rule covers: AY, AZ, LO to LW.
bool IsArgentineAntarcticPrefix(std::string_view prefix) {
  if (prefix.size() != 2) return false;
  if (prefix[0] == 'A') return prefix[1] == 'Y' || prefix[1] == 'Z';
  return prefix[0] == 'L' && prefix[1] >= 'O' && prefix[1] <= 'W';
}

// FR alone, or a call of Reunion's (FR5ZQ).
bool IsReunionPart(std::string_view part) {
  return part == "FR" || (part.size() > 3 && part.starts_with("FR") && IsDigit(part[2]));
}

}  // namespace

int Kg4RuleEntity(std::string_view homeCall) {
  // Club Log: "KG4 calls are mapped to USA unless the callsign suffix is two characters, in
  // which case the call is mapped to Guantanamo Bay". Loggers that read the country files
  // apply the same rule (QLog #372, Cloudlog #979, MorseRunner PR #237).
  // The suffix is what follows the call's number: KG44WW's is WW.
  if (!homeCall.starts_with("KG4")) return 0;
  std::size_t at = 3;
  while (at < homeCall.size() && IsDigit(homeCall[at]))
    ++at;
  const std::string_view suffix = homeCall.substr(at);
  if (suffix.empty() || !AllLetters(suffix)) return 0;
  return suffix.size() == 2 ? kAdifGuantanamoBay : kAdifUnitedStates;
}

int ArgentineAntarcticRuleEntity(std::string_view homeCall) {
  if (homeCall.size() < 4 || !IsArgentineAntarcticPrefix(homeCall.substr(0, 2)) ||
      !IsDigit(homeCall[2]) || homeCall[3] != 'Z')
    return 0;
  const std::string_view suffix = homeCall.substr(3);
  if (!AllLetters(suffix)) return 0;
  if (suffix.size() == 1 || suffix.size() == 3) return kAdifAntarctica;
  if (suffix.size() != 2) return 0;
  const int adif =
      EntityOfLetter(kArgentineZSuffixes.data(), kArgentineZSuffixes.size(), suffix[1]);
  // The article gives Antarctica's two-letter suffixes to LO-LW calls only, not to AY and AZ.
  if (adif == kAdifAntarctica && homeCall[0] == 'A') return 0;
  return adif;
}

int TaafRuleEntity(std::string_view call) {
  // An island is named by a part after a '/'.
  if (!HoldsAnyByte(call, '/')) return 0;
  bool reunion = false;
  int island = 0;
  std::size_t index = 0;
  for (std::size_t from = 0; from <= call.size(); ++index) {
    std::size_t to = call.find('/', from);
    if (to == std::string_view::npos) to = call.size();
    const std::string_view part = call.substr(from, to - from);
    from = to + 1;
    if (IsReunionPart(part)) {
      reunion = true;
    } else if (index > 0 && part.size() == 1) {
      const int found = EntityOfLetter(kTaafIslands.data(), kTaafIslands.size(), part[0]);
      if (found == 0 || island != 0) return 0;
      island = found;
    }
  }
  return reunion ? island : 0;
}

}  // namespace quorvane

#include "settings/QuotationType.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "core/MessageBox.h"

namespace rxm {
namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

std::uint8_t GuessQuotationType(std::string_view name) {
  // Later rules win over earlier ones; names are UTF-8, so the two leading full-width letters that were
  // four bytes of Shift-JIS are compared as a prefix.
  std::uint8_t guess = 1;
  for (std::string_view fixed : {"System", "FixedSys", "Terminal"})
    if (EqualsIgnoringCase(name, fixed)) guess = 1;
  for (std::string_view ms : {"ＭＳ", "ＨＧ", "ＤＦ", "ＲＦ", "ＦＣ", "標準"})
    if (name.starts_with(ms)) guess = 1;
  if (name.starts_with("ＪＳ")) guess = 2;
  if (name.size() >= 6 && EqualsIgnoringCase(name.substr(0, 6), "Heisei")) guess = 1;
  if (name.find("MT-M") != std::string_view::npos) guess = 2;
  return guess;
}

void DetectQuotationType(Editor& ed) {
  const std::uint8_t guess = GuessQuotationType(ed.settings.bodyFont.name);
  if (ed.settings.quotationType == guess) return;
  if (AppMessageBox(ed, BoxOwner::MainWindow, kQuotationQuestion, BoxStyle::WarningYesNo) == BoxAnswer::Yes) {
    ed.settings.quotationType = guess;
  }
}

}  // namespace rxm

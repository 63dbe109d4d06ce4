/*
 * Turns numbers and times into display text without touching editor state; times that cannot be
 * shown become kUnknownTime.
 */
#include "app/LabelFormats.h"

#include <cstdio>
#include <ctime>

namespace rxm {

std::string WithThousands(std::int64_t n) {
  const bool negative = n < 0;
  // Through unsigned so that the smallest value has a magnitude too.
  std::uint64_t m = negative ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
  std::string digits = std::to_string(m);
  std::string out;
  const std::size_t lead = digits.size() % 3;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // The first group has lead digits. For 1048576, lead is 1, so commas go before indexes 1 and
    // 4: 1,048,576. Adding 3 keeps the unsigned difference from wrapping.
    if (i != 0 && (i + 3 - lead) % 3 == 0) out += ',';
    out += digits[i];
  }
  return negative ? "-" + out : out;
}

std::string PageCountText(std::int32_t pages) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%.4d", static_cast<int>(pages));
  return buf;
}

std::string DateTimeText(std::int64_t seconds) {
  if (seconds < 0) return kUnknownTime;
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm local{};
  if (!localtime_r(&t, &local)) return kUnknownTime;
  char buf[32];
  if (std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &local) == 0) return kUnknownTime;
  return buf;
}

}  // namespace rxm

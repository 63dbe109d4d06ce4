// The number and date-time formats of the palette's label and the information dialog.
#pragma once

#include <cstdint>
#include <string>

namespace rxm {

// What a date-time that could not be read at start-up shows.
inline constexpr char kUnknownTime[] = "(不明)";

// n with a comma between each group of three digits and no decimals: "1,048,576".
std::string WithThousands(std::int64_t n);

// A page count of at least four digits, zero-padded: "0012".
std::string PageCountText(std::int32_t pages);

// Seconds since the epoch as "yyyy-mm-dd hh:nn:ss" in local time; kUnknownTime for -1 or a time out of range.
std::string DateTimeText(std::int64_t seconds);

}  // namespace rxm

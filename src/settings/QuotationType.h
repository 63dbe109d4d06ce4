// The quotation-mark correction that suits the body font.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/Editor.h"

namespace rxm {

// The QuotationType a body font of this name (UTF-8) wants: 2 for the JS fonts, 1 for every other; never 0.
std::uint8_t GuessQuotationType(std::string_view fontName);

// When QuotationType differs from the guess for the body font, asks whether to take the guess.
void DetectQuotationType(Editor& ed);

inline constexpr char kQuotationQuestion[] =
    "ｵﾌﾟｼｮﾝ(O)‐設定(S)‐その他‘引用符の補正’の設定が、正しくない可能性があります。\r\r"
    "本文フォントにマッチした‘引用符の補正’を自動で設定しますか？";

}  // namespace rxm

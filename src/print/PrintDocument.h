// The print command: its dialogs, the print geometry, the two copy loops and the abort button.
#pragma once

#include <cstdint>
#include <string>

#include "core/Editor.h"
#include "core/PrintJob.h"

namespace rxm {

inline constexpr char kNoTextToPrintText[] = "印刷するテキストはありません。";
inline constexpr char kMinchoQuestionText[] =
    "テキストの表示に FixedSys フォントが選択されています。\r\r正しく印刷するには、スケーラブルなフォントを選択する必要"
    "があります。\r\rＭＳ 明朝フォントを本文の印刷に使いますか？";
inline constexpr char kPrintAbortedText[] = "印刷を中断しました。";
inline constexpr char kPrintStartFailedText[] = "Error, Start print job.";
inline constexpr char kPrintCreateFileFailedText[] = "Error, Create file.";
inline constexpr char kPrintWriteFileFailedText[] = "Error, Write file.";
inline constexpr char kPaperTooSmallText[] = "用紙の印刷できる範囲に原稿用紙が収まりません。";
inline constexpr char kMinchoFace[] = "ＭＳ 明朝";

// The pen picture's places while printing: it starts at 80 and then swings between these two.
inline constexpr int kPenShownLeft = 80;
inline constexpr int kPenLeft = 72;
inline constexpr int kPenRight = 88;

// PrintDocument: asks for the pages and settings, prints them on job and leaves the editor on the last page
// printed with the caret at line 0, cell 0.
void PrintDocument(Editor& ed, PrintJob& job);

// The PDF outline's title of bookmark number (1-based) printed on page, in UTF-8: "栞 1 — 0012".
std::string BookmarkOutlineTitle(int number, std::int32_t page);

// PrintAbortBtnClick: stops the loop after the copy being printed and marks its job to be abandoned.
void PrintAbortBtnClick(Editor& ed);

}  // namespace rxm

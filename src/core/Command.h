// The commands of the menus, keys, palette and function-key strip, as every source names them, and what the
// page scroll bar reports.
#pragma once

namespace rxm {

enum class Command : int {
  // File menu
  StartSecondCopy,  // MS_More
  New,              // MS_New
  Open,             // MS_Open, the palette's open button
  Save,             // MS_Save, the palette's save button
  SaveAs,           // MS_SaveAs
  OpenText,         // MS_OpenTXT
  SaveText,         // MS_SaveTXT
  PrinterSetup,     // MS_PrinterSetup
  VerticalPrint,    // MS_VPrint
  YokoFarewell,     // MS_Yoko
  ForcedEnd,        // MS_Destroy
  Exit,             // MS_Exit, PM_Exit, F9, the palette's exit button
  // Edit menu
  MarkBlock,       // MS_MarkBlk, PM_MarkBlk, F1, double click
  DeleteMarks,     // MS_DelMark, PM_DelMark, F2, Ctrl+Shift double click
  SelectAll,       // MS_SelectAll
  Cut,             // MS_Cut, PM_Cut, F5, Shift double click
  Paste,           // MS_Paste, PM_Paste, F6
  Copy,            // MS_Copy, PM_Copy, F7
  DeleteBlock,     // MS_Del, F4
  InsertBookmark,  // MS_InsShiori, PM_InsShiori, F3, Ctrl double click
  DeleteBookmark,  // MS_DelShiori: the delete-bookmark dialog
  GoToBookmark,    // MS_GoShiori, PM_GoShiori: the go-to-bookmark dialog
  JumpPage,        // MS_JumpPage, F8: the page jump dialog
  BlockBegin,      // MS_BlkBegin
  BlockEnd,        // MS_BlkEnd
  TextStart,       // MS_Begin
  TextEnd,         // MS_End
  SpotInput,       // MS_YokoSpotInput, Tab: the horizontal spot input dialog
  // Search menu
  Search,   // MS_Search, PM_Search
  Replace,  // MS_Replace, PM_Replace
  // Option menu
  OptionSet,         // MS_OptionSet: ApplyOptions
  OptionReserve,     // MS_OptionReserve: SaveSettingsFile
  OptionInitialize,  // MS_OptionInitialize: InitializeOptions
  // Help menu
  Help,              // MS_Help, the Help key, the palette's help button
  Information,       // MS_Information
  ShowFunctionKeys,  // MS_Function
  DefaultPosition,   // MS_DefaultPos
  ShowSpeedButtons,  // M_SpeedBtn
  // Only on the palette and the function-key strip
  NextPage,               // "<": one page forward
  PriorPage,              // ">": one page back
  PlaceSpeedMenu,         // the palette's ReturnSpdBtn
  PlaceFunctionKeyStrip,  // the strip's ReturnSpdBtn
  // Only from a key
  PopupMenu,  // Esc: the pop-up menu at the client area's top left corner
};

// What the page scroll bar reports.
enum class ScrollCode {
  LineLeft,       // the arrow at the left end
  LineRight,      // the arrow at the right end
  PageLeft,       // the trough left of the thumb
  PageRight,      // the trough right of the thumb
  ThumbPosition,  // the thumb dropped
  ThumbTrack,     // the thumb dragged
  Other,          // top, bottom, end of scrolling
};

}  // namespace rxm

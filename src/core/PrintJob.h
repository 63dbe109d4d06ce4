// The print-job port: the chosen printer's page and one job of pages, as the print loops drive it.
#pragma once

#include <cstdint>
#include <string>

#include "core/Settings.h"
#include "core/Surface.h"

namespace rxm {

// The printer's page in device pixels: the physical sheet and the part of it the printer can print on.
struct PrinterPage {
  int width = 0;            // W: the physical page's width
  int height = 0;           // H: its height
  int offsetX = 0;          // ox: the unprintable margin at the left
  int offsetY = 0;          // oy: the unprintable margin at the top
  int printableWidth = 0;   // pw: the printable area's width
  int printableHeight = 0;  // ph: its height
};

// What a job prints with, fixed when it begins.
struct PrintJobSetup {
  std::string title;        // the job's title, the document's name
  bool landscape = false;   // the sheet's orientation
  FontSpec face;            // the printer font: its name is the face whose vertical forms print the text
  FontSpec horizontalFace;  // the face the turned minus is printed with, upright on the canvas
  int fontHeight = 0;       // PrintFontHeight: the characters' height in device pixels
};

// Why a job could not begin or end.
enum class JobFailure {
  None,
  CreateFile,  // the file printed to could not be made
  WriteFile,   // the file printed to could not be written whole
  HandOver,    // the printer refused the job or could not be reached
};

// The page surface works on the sideways canvas, in device pixels from the printable area's top left. Its
// FontRole::Vertical text is the vertical face without escapement: it runs to the right, each character in
// a box fontHeight high and wide (half as wide for a single byte), and stands turned a quarter turn counter-
// clockwise, so that the sheet turned a quarter turn clockwise shows it upright. FontRole::Body text is
// the horizontal face, upright on the canvas. No glyph cache is copied.
class PrintJob {
 public:
  virtual ~PrintJob() = default;

  // The chosen printer's page in orientation landscape.
  virtual PrinterPage PageMetrics(bool landscape) = 0;
  // Starts a job whose first page is ready to draw on; false when it cannot (Failure says why).
  virtual bool Begin(const PrintJobSetup& setup) = 0;
  // Ends the page drawn so far and starts the next.
  virtual void NewPage() = 0;
  // The current page; valid between Begin and End or Abandon.
  virtual Surface& PageSurface() = 0;
  // Finishes the job and hands it to the printer; false when it was not handed over whole (Failure says why).
  virtual bool End() = 0;
  // Gives the job up: nothing of it is printed, a file being written is removed.
  virtual void Abandon() = 0;
  // Marks the current page with a bookmark of the writer's, titled title (UTF-8), where the output keeps
  // such marks (a PDF's outline).
  virtual void AddBookmark(const std::string& title) {}
  // Why the last Begin or End failed.
  virtual JobFailure Failure() const = 0;
  // Every job of a print command goes to one file, so a second job would replace the first: the collated
  // copies then follow each other in one job.
  virtual bool OneFile() const = 0;
};

// What printing keeps while it runs and between print commands.
struct PrintState {
  bool printingActive = false;  // PrintingActive: the print loop runs; the abort button clears it
  bool jobAborted = false;      // the job has been marked aborted; it is abandoned at the next page
  bool collate = true;          // the print dialog's collate choice, kept from one print command to the next
  bool penRight = false;        // the pen picture's last move went to 88; the next goes to 72
};

}  // namespace rxm

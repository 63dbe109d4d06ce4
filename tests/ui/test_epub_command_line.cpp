// The command line of the book export: what it asks for, and what is refused before anything is read.
#include <QtTest>

#include <string>
#include <vector>

#include "app/forms/EpubExport.h"

using namespace rxm;

// Runs a table of argument lists through ParseEpubCommandLine and compares the result in stages:
// the error first, then whether an export is asked for, then the four strings of the request. A
// row leaves the loop once it has nothing further to compare.
class TestEpubCommandLine : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void requestsAndRefusals() {
    const struct {
      std::vector<std::string> args;
      bool epub;
      const char* out;
      const char* file;
      const char* title;
      const char* author;
      const char* error;  // a part of the message, "" for none
    } cases[] = {
        {{"rxmwin", "--epub", "b.epub", "a.txt"}, true, "b.epub", "a.txt", "", "", ""},
        {{"rxmwin", "a.rxm", "--author", "著者", "--epub", "b.epub", "--title", "題"}, true, "b.epub", "a.rxm", "題",
         "著者", ""},
        {{"rxmwin", "--epub", "b.epub", "--help", "a.txt"}, false, "", "", "", "", ""},  // help wins
        {{"rxmwin", "--title", "a.txt"}, false, "", "", "", "", ""},  // no export: the program's own start
        {{"rxmwin", "--epub"}, false, "", "", "", "", "--epub needs a value"},
        {{"rxmwin", "--epub", "b.epub", "a.txt", "--title"}, false, "", "", "", "", "--title needs a value"},
        {{"rxmwin", "--epub", "b.epub"}, false, "", "", "", "", "exactly one FILE"},
        {{"rxmwin", "--epub", "b.epub", "a.txt", "c.txt"}, false, "", "", "", "", "exactly one FILE"},
        {{"rxmwin", "--epub", "b.epub", "--pdf", "c.pdf", "a.txt"}, false, "", "", "", "", "exactly one FILE"},
    };
    for (const auto& c : cases) {
      const EpubCommandLine line = ParseEpubCommandLine(c.args);
      // Labels a failing row by its first argument and its size, "--epub ... (4)" for the first
      // one.
      const std::string what = c.args.size() > 1 ? c.args[1] + " ... (" + std::to_string(c.args.size()) + ")" : "";
      // Searching for "" succeeds at 0, so the second half is needed: a row that expects no error
      // fails on any message.
      QVERIFY2(line.error.find(c.error) != std::string::npos && (*c.error || line.error.empty()),
               (what + ": " + line.error).c_str());
      // Rows with an error stop here, so the false in their epub column is not compared.
      if (!line.error.empty()) continue;
      QCOMPARE(line.epub, c.epub);
      if (!c.epub) continue;
      QCOMPARE(line.request.out, std::string(c.out));
      QCOMPARE(line.request.file, std::string(c.file));
      QCOMPARE(line.request.title, std::string(c.title));
      QCOMPARE(line.request.author, std::string(c.author));
    }
  }
};

// No window is made, so QCoreApplication is enough and no display is needed.
QTEST_GUILESS_MAIN(TestEpubCommandLine)
#include "test_epub_command_line.moc"

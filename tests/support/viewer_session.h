// A source opened in the reader on the headless console, as the main loop opens it, and
// mail texts to fill it with.
#pragma once

#include <string>

#include "mailfile/index_access.h"
#include "platform/headless_console.h"
#include "reader/reader.h"
#include "start/source_preparation.h"
#include "support/program_fixture.h"

namespace tolvar::testing {

// A mail with the usual four header lines, a greeting paragraph and `bodyLines` lines.
inline std::string Mail(int n, int bodyLines = 3) {
  std::string text = "From: sender" + std::to_string(n) + "@example.org\r\n" +
                     "To: reader@example.org\r\n" + "Subject: mail number " + std::to_string(n) +
                     "\r\n" + "Date: Mon, 7 Dec 2026 10:00:00\r\n\r\nDear reader,\r\n\r\n";
  for (int i = 1; i <= bodyLines; ++i)
    text += "body " + std::to_string(n) + " line " + std::to_string(i) + "\r\n";
  return text + ".\r\n";
}

inline std::string Mails(int count, int bodyLines = 3) {
  std::string text;
  for (int n = 1; n <= count; ++n) text += Mail(n, bodyLines);
  return text;
}

// A program on the headless console with a source to open.
struct Viewed {
  explicit Viewed(int rows = 25) : f(rows) {}
  // A second copy of the program, on the drive C: of another.
  explicit Viewed(SharedDrive shared) : f(shared) {}
  // Opens C:\<name> as the main loop does, then runs the reader on the keys given, again
  // while it asks for the source to be read again.
  void Open(const std::string& name, const std::string& keys) {
    State& st = s();
    st.SourceFile = "C:\\" + name;
    st.FileSpec = st.SourceFile;
    DeriveIndexName(*f.program);
    if (st.IndexState != IndexState::ToLoad) st.IndexState = IndexState::None;
    Read(keys);
  }
  // Opens the file series C:\<root>.* as the main loop does (its members listed, the first
  // one the source), then runs the reader as Open does.
  void OpenSeries(const std::string& root, const std::string& keys) {
    State& st = s();
    st.SetSourceType(SourceType::Series);
    st.SeriesActive = 1;
    st.SeriesMode = SeriesMode::SameRoot;
    st.SeriesDir = "C:\\";
    st.SeriesRoot = root;
    st.SourceFile = "C:\\" + root + ".*";
    PrepareSource(*f.program);
    Read(keys);
  }
  // Opens the Maildir C:\<name> as the main loop does, then runs the reader as Open does.
  void OpenMaildir(const std::string& name, const std::string& keys) {
    s().SourceFile = "C:\\" + name;
    PrepareMaildir(*f.program);
    Read(keys);
  }
  void Read(const std::string& keys) {
    f.console.Type(keys);
    try {
      while (ReadSource(*f.program, OpenedSource::Open(*f.files, s().SourceFile), tools) ==
             SourceExit::ReadAgain) {
      }
      left = true;
    } catch (const KeyScriptEnded&) {
      left = false;
    }
  }
  State& s() { return f.program->state; }
  ProgramFixture f;
  ViewerToolEntries tools;  // none unless a test hands them in
  bool left = false;
};

}  // namespace tolvar::testing

// A source opened in the reader on the headless console, as the main loop opens it, and
// mail texts to fill it with.
#pragma once

#include <string>

#include "mailfile/index_access.h"
#include "platform/headless_console.h"
#include "reader/reader.h"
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
  // Opens C:\<name> as the main loop does, then runs the reader on the keys given.
  void Open(const std::string& name, const std::string& keys) {
    State& st = s();
    st.SourceFile = "C:\\" + name;
    st.FileSpec = st.SourceFile;
    DeriveIndexName(*f.program);
    if (st.IndexState != 1) st.IndexState = 0;
    f.console.Type(keys);
    try {
      ReadSource(*f.program, tools);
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

// Stand-in host programs for tests that start outside programs.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/program_fixture.h"
#include "support/scratch_directory.h"

namespace tolvar::testing {

inline void WriteFile(const std::string& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// A /bin/sh script made executable.
inline void WriteScript(const std::string& path, const std::string& body) {
  WriteFile(path, "#!/bin/sh\n" + body + "\n");
  chmod(path.c_str(), 0755);
}

// An outside program on the fixture's PATH that records its arguments, one a line, in a
// directory of its own.
class Recorder {
 public:
  Recorder(ProgramFixture& f, const std::string& name) {
    WriteScript(bin.Path(name), "printf '%s\\n' \"$@\" > '" + bin.Path("args") + "'");
    f.env.Set("PATH", bin.Root());
    *f.shell = Shell(f.env);
  }
  std::string Args() const { return ReadFile(bin.Path("args")); }
  bool Ran() const { return bin.Exists("args"); }

 private:
  ScratchDirectory bin;
};

}  // namespace tolvar::testing

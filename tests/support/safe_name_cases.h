// Names from outside input and the name a file is written under, for every piece that names
// such files (the program and the shipped decoders alike).
#pragma once

#include <string>
#include <vector>

namespace tolvar::testing {

struct SafeNameCase {
  std::string given;
  std::string safe;  // under the fallback "FALLBACK.BIN"
};

inline const std::string kSafeNameFallback = "FALLBACK.BIN";

inline std::vector<SafeNameCase> SafeNameCases() {
  const std::string a300(300, 'a');
  std::string sun100;
  for (int k = 0; k < 100; ++k) sun100 += "\xE6\x97\xA5";  // 日, three bytes each
  return {
      {"report.pdf", "report.pdf"},
      {"  two words.txt ", "two words.txt"},
      // Paths: only the last component stays.
      {"../../etc/passwd", "passwd"},
      {"/etc/x", "x"},
      {"C:\\TEMP\\x.txt", "x.txt"},
      {"..\\..\\boot.ini", "boot.ini"},
      {"dir/", kSafeNameFallback},
      // A leading dot would hide the file; a name of dots names no file.
      {".bashrc", "_bashrc"},
      {"..hidden.tar", "__hidden.tar"},
      {"a.b.c", "a.b.c"},
      {".", kSafeNameFallback},
      {"..", kSafeNameFallback},
      {"...", kSafeNameFallback},
      {"", kSafeNameFallback},
      {"   ", kSafeNameFallback},
      // Control characters, which the terminal would act on when the name is printed.
      {"x\x1B]0;TITLE\a", "x_]0;TITLE_"},
      {"a\tb\x7F\n", "a_b__"},
      {"\x1B[2J.txt", "_[2J.txt"},
      {"csi\xC2\x9B"
       "1m",
       "csi_1m"},
      {"csi\x9B"
       "1m",
       "csi_1m"},
      {"\x1B.profile", "_.profile"},
      // Letters of other scripts stay, and so do bytes that are no character but no control.
      {"\xE5\xB1\xB1\xE7\x94\xB0.txt", "\xE5\xB1\xB1\xE7\x94\xB0.txt"},
      {"\xE2\x82\xAC-price.pdf", "\xE2\x82\xAC-price.pdf"},
      {"r\xE9sum\xE9.doc", "r\xE9sum\xE9.doc"},
      // The program's own files.
      {"tolvar.usr", kSafeNameFallback},
      {"TOLVAR.USR", kSafeNameFallback},
      {"x/TOLVAR.IDX", kSafeNameFallback},
      {"tol-temp.enc", kSafeNameFallback},
      {"TOL-TEMP.$$$", kSafeNameFallback},
      {".tolvar.usr", "_tolvar.usr"},
      {"my-tolvar.usr", "my-tolvar.usr"},
      // Too long for a file system: cut at a character's end, the extension kept.
      {a300 + ".txt", std::string(251, 'a') + ".txt"},
      {a300, std::string(255, 'a')},
      {"x." + a300, ("x." + a300).substr(0, 255)},
      {sun100 + ".txt", sun100.substr(0, 83 * 3) + ".txt"},
  };
}

}  // namespace tolvar::testing

#include <cstdio>
#include <string_view>

#include "start/key_check.h"
#include "start/terminal_start.h"

int main(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]) == "--show-keys")
    return tolvar::RunOnTerminal(tolvar::RunKeyCheck);
  std::puts("TOLVAR: not yet");
  return 0;
}

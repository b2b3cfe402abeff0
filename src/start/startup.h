// Start-up: defaults, screen, configuration file, command line, information screen and
// title; then the main source loop.
#pragma once

#include <string>
#include <vector>

#include "program/program.h"

namespace tolvar {

// Runs the program on its command-line tokens (see CommandTokens) until a screen ends it.
// `hostPath` is the host's PATH, searched for the configuration file.
[[noreturn]] void RunTolvar(Program& program, const std::vector<std::string>& tokens,
                            const std::string& hostPath);

// Builds this process's file view, shell and printer ports and runs the program on the
// console with the host's arguments; returns when the program ends.
void RunTolvarProcess(Console& console, const std::vector<std::string>& args);

}  // namespace tolvar

/*
 * Finds programs whatever their letter case and hands command lines to an interpreter. Run refuses
 * text with NUL bytes, lets ResolveFirstWord adjust the program name, appends the quoted arguments
 * and starts the interpreter in the foreground. Finds, ResolveFirstWord and InterpreterPath share
 * FindOnPath, which tries one directory after another through FindInDirectory. No result is
 * remembered, so each lookup sees the disk as it is then.
 */
#include "platform/shell.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "platform/child_process.h"
#include "text/basic_text.h"

namespace tolvar {

namespace {

// What the DOS command "cls" does on a terminal: cursor home, screen cleared.
constexpr std::string_view kClearScreen = "printf '\\033[H\\033[2J'";
constexpr std::string_view kWordBreaks = " \t";

bool IsExecutableFile(const std::string& path) {
  struct stat info {};
  // Directories often carry execute permission too, so the regular file test is what keeps them
  // out.
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

std::string JoinPath(std::string_view dir, std::string_view name) {
  std::string path(dir);
  if (path.empty() || path.back() != '/') path += '/';
  return path + std::string(name);
}

std::string_view LastComponent(std::string_view path) {
  size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// `name` in `dir`: the exact name when it is an executable file there, else the first, in
// byte order, of the executable entries that match it whatever their letter case.
std::optional<std::string> FindInDirectory(std::string_view dir, std::string_view name) {
  std::string exact = JoinPath(dir, name);
  if (IsExecutableFile(exact)) return exact;
  DIR* listing = opendir(std::string(dir).c_str());
  if (!listing) return std::nullopt;
  std::optional<std::string> best;
  while (const dirent* entry = readdir(listing)) {
    std::string_view entryName(entry->d_name);
    // readdir gives no fixed order, so a name is passed over unless it sorts before the best so
    // far. For "lIST", with "list" and "LIST" both executable, "LIST" wins, since capitals have
    // the lower byte values.
    if (!EqualsNoCase(entryName, name) || (best && entryName >= LastComponent(*best))) continue;
    std::string candidate = JoinPath(dir, entryName);
    if (IsExecutableFile(candidate)) best = std::move(candidate);
  }
  closedir(listing);
  return best;
}

// C strings end at a NUL, so text holding one would reach the system calls cut short.
bool HoldsNul(std::string_view text) { return text.find('\0') != std::string_view::npos; }

// The interpreter a variable names (a path, or a program on PATH); /bin/sh when it is empty.
std::optional<std::string> InterpreterPath(const Shell& shell, std::string named) {
  if (named.empty()) return "/bin/sh";
  // A path is taken as it stands, without a look at the disk.
  if (named.find('/') != std::string::npos) return named;
  return shell.FindOnPath(named);
}

}  // namespace

// Within single quotes only the quote itself is special: it closes the string, adds an escaped
// quote and opens it again, so it's becomes 'it'\''s'. An empty argument becomes '' and still
// counts as one.
std::string QuoteForShell(std::string_view arg) {
  std::string quoted = "'";
  for (char c : arg) {
    if (c == '\'')
      quoted += "'\\''";
    else
      quoted += c;
  }
  return quoted + "'";
}

std::optional<std::string> Shell::FindOnPath(std::string_view program) const {
  if (program.empty() || HoldsNul(program)) return std::nullopt;
  size_t slash = program.rfind('/');
  // A name with a slash never goes to PATH. Only its last component is matched in any letter case;
  // the directory part must be exact.
  if (slash != std::string_view::npos) {
    if (IsExecutableFile(std::string(program))) return std::string(program);
    // For "/ls" the slash is at 0, and an empty directory part would lose the root.
    std::string_view dir = slash == 0 ? std::string_view("/") : program.substr(0, slash);
    std::string_view name = program.substr(slash + 1);
    if (name.empty()) return std::nullopt;
    return FindInDirectory(dir, name);
  }
  std::optional<std::string> path = env_.Get("PATH");
  if (!path) return std::nullopt;
  std::string_view rest(*path);
  while (true) {
    size_t colon = rest.find(':');
    std::string_view dir = rest.substr(0, colon);
    // An empty entry in PATH means the current directory. The order of directories comes before
    // letter case: a match in other case in an early one beats the exact name in a later one.
    if (auto found = FindInDirectory(dir.empty() ? std::string_view(".") : dir, program))
      return found;
    if (colon == std::string_view::npos) return std::nullopt;
    rest.remove_prefix(colon + 1);
  }
}

// The result is a view into `command`, and ResolveFirstWord relies on that to work out the word's
// position.
std::string_view FirstWord(std::string_view command) {
  const size_t start = command.find_first_not_of(kWordBreaks);
  if (start == std::string_view::npos) return {};
  // With no blank after the word, the search gives npos, which min turns into the end of the text.
  // "  dir /w" gives start 2, end 5.
  const size_t end = std::min(command.find_first_of(kWordBreaks, start), command.size());
  return command.substr(start, end - start);
}

bool Shell::Finds(std::string_view command) const {
  const std::string_view word = FirstWord(command);
  return word.empty() || EqualsNoCase(word, "cls") || FindOnPath(word).has_value();
}

// The interpreter finds a program written with the right letter case itself (and keeps its
// built-in commands first), so only a name whose case differs is replaced by its path.
std::string Shell::ResolveFirstWord(std::string_view command) const {
  const std::string_view word = FirstWord(command);
  if (word.empty()) return std::string(command);
  const size_t start = static_cast<size_t>(word.data() - command.data());
  const size_t end = start + word.size();
  std::string replacement;
  // PATH is asked first, so a real program named cls wins over the built-in clearing of the
  // screen.
  if (auto found = FindOnPath(word)) {
    if (LastComponent(*found) == LastComponent(word)) return std::string(command);
    replacement = QuoteForShell(*found);
  } else if (EqualsNoCase(word, "cls")) {
    replacement = kClearScreen;
  } else {
    return std::string(command);
  }
  // Only the word is exchanged; blanks and switches around it stay. "LS -l", found as /bin/ls,
  // becomes '/bin/ls' -l.
  return std::string(command.substr(0, start)) + replacement + std::string(command.substr(end));
}

int Shell::Run(std::string_view command, const std::vector<std::string>& args,
               const std::string& workingDirectory, std::string* output) const {
  if (HoldsNul(command) ||
      std::any_of(args.begin(), args.end(), [](const std::string& a) { return HoldsNul(a); }))
    return -1;
  std::string line = ResolveFirstWord(command);
  // The arguments are quoted but `command` is not, so switches and shell syntax in it still work.
  for (const std::string& arg : args) line += " " + QuoteForShell(arg);
  auto interpreter = InterpreterPath(*this, env_.GetOr("COMSPEC", ""));
  if (!interpreter) return -1;
  return RunInForeground({*interpreter, "-c", line}, env_, workingDirectory, output);
}

int Shell::RunInteractive() const {
  auto shell = InterpreterPath(*this, env_.GetOr("SHELL", ""));
  if (!shell) return -1;
  return RunInForeground({*shell}, env_);
}

}  // namespace tolvar

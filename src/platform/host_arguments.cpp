/*
 * Turns shell arguments into the tokens of a DOS command line. CommandTokens gives each argument a
 * DOS name when it exists on the host or is written like a host path, brings switches to their "/"
 * form and passes other text through.
 */
#include "platform/host_arguments.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#include "platform/host_path.h"
#include "text/basic_text.h"

namespace tolvar {
namespace {

namespace fs = std::filesystem;

bool LooksLikeHostPath(std::string_view arg) {
  return arg.starts_with('/') || arg.starts_with("./") || arg.starts_with("../") ||
         arg.starts_with('~');
}

// The current directory is put behind the drive's root, so "MAIL" on C: is looked up as "C:\MAIL".
std::string HostCwd(const DosFiles& files) {
  char drive = files.CurrentDrive();
  return files.ToHost(std::string(1, drive) + ":\\" + files.CurrentDirectory(drive)).path;
}

std::string AbsoluteHostPath(std::string_view arg, const DosFiles& files, const Environment& env) {
  std::string text(arg);
  // With HOME at "/home/u", "~/mail" becomes "/home/u/mail". Text such as "~x" is not expanded and
  // is taken below the current directory.
  if (text == "~" || text.starts_with("~/")) text = env.GetOr("HOME", "/") + text.substr(1);
  if (!text.starts_with('/')) text = JoinHostPath(HostCwd(files), text);
  return NormalizeHostPath(text);
}

bool HostPathExists(std::string_view arg, const DosFiles& files, const Environment& env) {
  // Passing the error code keeps exists from throwing; a failed lookup counts as not existing.
  std::error_code error;
  return fs::exists(AbsoluteHostPath(arg, files, env), error);
}

// The DOS name of a host path; the argument unchanged when no drive holds it.
std::string DosNameOf(std::string_view arg, const DosFiles& files, const Environment& env) {
  return files.ToDos(AbsoluteHostPath(arg, files, env)).value_or(std::string(arg));
}

bool IsNumberText(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789+-.") == std::string_view::npos;
}

// A series switch ("/sX-path"): its path part converted when it is written as a host path.
std::string SeriesSwitch(std::string_view sw, const DosFiles& files, const Environment& env) {
  // IsSwitchText has ensured at least three characters after the "/", so the first four can be cut
  // off.
  std::string_view path = sw.substr(4);
  if (!LooksLikeHostPath(path) && !HostPathExists(path, files, env)) return std::string(sw);
  return std::string(sw.substr(0, 4)) + DosNameOf(path, files, env);
}

}  // namespace

// Takes the text without its leading "-" or "/". The letters v, l, w and p stand alone or take any
// one character and then a number, as in "w=80". For s the third character must be neither
// alphanumeric nor "/", so "sa-x" is a switch but "sx/abc", from the path "/sx/abc", is not.
bool IsSwitchText(std::string_view text) {
  std::string s = ToLower(text);
  if (s.size() == 1 && std::string_view("i?mnhtzqx").find(s[0]) != std::string_view::npos)
    return true;
  if (s.empty()) return false;
  if (std::string_view("vlwp").find(s[0]) != std::string_view::npos)
    return s.size() == 1 || (s.size() >= 3 && IsNumberText(s.substr(2)));
  if (s[0] == 'c') return s.size() >= 3 && !std::isalnum(static_cast<unsigned char>(s[1]));
  if (s[0] == 's')
    return s.size() >= 3 && !std::isalnum(static_cast<unsigned char>(s[2])) && s[2] != '/';
  return false;
}

std::vector<std::string> CommandTokens(const std::vector<std::string>& args, const DosFiles& files,
                                       const Environment& env) {
  std::vector<std::string> tokens;
  for (const std::string& arg : args) {
    if (arg.empty()) continue;
    // "/" opens both switches and absolute paths. An existing path wins over a switch of the same
    // spelling, and a switch wins over a path that does not exist; "/tmp" fits no switch and is
    // always taken as a path.
    bool switchLike =
        (arg[0] == '-' || arg[0] == '/') && IsSwitchText(std::string_view(arg).substr(1));
    if (arg == "--help") {
      tokens.push_back("/?");
    } else if (HostPathExists(arg, files, env) || (LooksLikeHostPath(arg) && !switchLike)) {
      tokens.push_back(DosNameOf(arg, files, env));
    } else if (switchLike) {
      // Both signs end up as "/", so "-w=80" becomes "/w=80".
      std::string sw = "/" + arg.substr(1);
      tokens.push_back(std::tolower(static_cast<unsigned char>(sw[1])) == 's'
                           ? SeriesSwitch(sw, files, env)
                           : sw);
    } else {
      tokens.push_back(arg);
    }
  }
  return tokens;
}

}  // namespace tolvar

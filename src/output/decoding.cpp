/*
 * Prepares and runs an outside decoder on a set of lines. A key gives the decoder's name and a
 * typed answer is sorted into cancel, no name, refused or a name; RunDecoder then puts the lines
 * in a work file, hands its host path to the caller's runner and removes it afterwards.
 */
#include "output/decoding.h"

#include "platform/host_path.h"
#include "platform/safe_writing.h"
#include "text/basic_text.h"
#include "text/cp437.h"

namespace tolvar {
namespace {

// Creates the work file with exactly `lines`; a leftover of an earlier run (or a link put
// in its place) is removed first, never written.
int WriteWorkFile(const DosFiles& files, const std::string& name, const LineSource& lines) {
  // A missing file is no error here; any other failed removal ends the work before anything is
  // created.
  const int removed = files.Remove(name);
  if (removed != dos_error::kNone && removed != dos_error::kFileNotFound) return removed;
  OpenedFile created = files.CreateNew(name);
  if (created.error != dos_error::kNone) return created.error;
  File& file = created.file;
  return KeepOrRemove(files, name, file, WriteLines(lines, [&file](std::string_view text) {
                        return file.WriteAll(text);
                      }));
}

}  // namespace

std::optional<std::string_view> DecoderForKey(Key key) {
  switch (key.Lower()) {
    case 'u':
    case 'x':
      return "uxdecode";
    case 'b':
      return "b64dcode";
    case 'q':
      return "quotprnt";
    case 'h':
      return "htmstrip";
    default:
      return std::nullopt;
  }
}

OutputNameAnswer ReadOutputNameAnswer(std::string_view answer) {
  using Kind = OutputNameAnswer::Kind;
  if (answer == "*") return {Kind::kCancel, {}};
  const std::string_view trimmed = Trim(answer);
  if (trimmed.empty()) return {Kind::kNoName, {}};
  // A colon counts as a path too, so "C:OUT.TXT" is refused just as "SUB\OUT.TXT" is.
  const bool hasPath = answer.find_first_of(":\\/") != std::string_view::npos;
  if (hasPath || trimmed == "." || trimmed == "..") return {Kind::kRefused, {}};
  return {Kind::kName, Cp437ToUtf8(answer)};
}

DecoderRun RunDecoder(const DosFiles& files, std::string_view currentDir, std::string_view decoder,
                      const LineSource& lines, const std::optional<std::string>& outputName,
                      const OutsideRunner& run) {
  const std::string workName = std::string(currentDir) + std::string(kDecoderInputName);
  // The host path is found before the file is written, so a name that can't be converted leaves
  // nothing behind.
  const HostName host = files.ToHost(workName);
  if (host.error != dos_error::kNone) return {host.error, 0};
  const int error = WriteWorkFile(files, workName, lines);
  if (error != dos_error::kNone) return {error, 0};
  OutsideCommand command{std::string(decoder), {host.path}, std::string(HostParent(host.path))};
  if (outputName) command.args.push_back(*outputName);
  const int status = run(command);
  // Removal waits until the runner has returned and happens whatever its status. The error
  // returned covers only the steps before the run; the runner's own result is in the status.
  files.Remove(workName);
  return {dos_error::kNone, status};
}

}  // namespace tolvar

// Loading a MIME mail of real shape (a quoted-printable text of about 2,700 lines in Latin-1
// and a base64 picture of 96 KB) in the decoded view, beside loading the same item raw.
#include <benchmark/benchmark.h>
#include <fcntl.h>

#include <filesystem>
#include <string>

#include "bench_tree.h"
#include "mailfile/index_access.h"
#include "platform/opened_source.h"
#include "reader/item_loader.h"
#include "reader/reader.h"

namespace tolvar {
namespace {

// Built on the first call and shared by both runs of the benchmark; its destructor removes the
// directory at exit.
BenchTree& Tree() {
  static BenchTree tree;
  return tree;
}

// Encodes whole groups of three bytes and writes no "=" padding, so one or two bytes left over are
// dropped. The picture's 98,304 bytes divide evenly by three.
std::string Base64Lines(const std::string& bytes) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string lines;
  for (size_t i = 0; i + 3 <= bytes.size(); i += 3) {
    // The casts keep bytes above 127 from being sign-extended, which would set the bits of their
    // neighbours.
    const unsigned value = static_cast<unsigned char>(bytes[i]) << 16 |
                           static_cast<unsigned char>(bytes[i + 1]) << 8 |
                           static_cast<unsigned char>(bytes[i + 2]);
    // Takes six bits at a time from the top: the picture's first bytes 0, 31, 62 make 7998, giving
    // digits 0, 1, 60, 62, or "AB8+".
    for (int shift = 18; shift >= 0; shift -= 6) lines += kDigits[(value >> shift) & 63];
    // The group at offset 54 completes 57 bytes, so a full line has 76 digits.
    if (i % 57 == 54) lines += "\r\n";
  }
  return lines + "\r\n";
}

std::string MimeMail(int number) {
  std::string text = "From: sender@example.org\r\nTo: list@example.org\r\nSubject: mime " +
                     std::to_string(number) +
                     "\r\nDate: Tue, 8 Dec 2026 10:00:00\r\nMIME-Version: 1.0\r\n"
                     "Content-Type: multipart/mixed; boundary=\"b\"\r\n\r\n--b\r\n"
                     "Content-Type: text/plain; charset=iso-8859-1\r\n"
                     "Content-Transfer-Encoding: quoted-printable\r\n\r\n";
  // =E9 and =E0 are Latin-1 escapes, so each line needs both transfer decoding and charset
  // conversion.
  for (int i = 0; i < 2700; ++i)
    text += "Ligne " + std::to_string(i) + " d'un texte accentu=E9 comme on en " +
            std::string(static_cast<size_t>(i % 30), 'x') + " =E0 la fin\r\n";
  std::string picture;
  // Repeats after 251 bytes, since 31 and 251 share no factor, and covers the values 0 to 250.
  for (int i = 0; i < 96 * 1024; ++i) picture += static_cast<char>(i * 31 % 251);
  // "--b--" closes the multipart; the "." line ends the mail, as in BenchMail.
  text +=
      "--b\r\nContent-Type: image/gif; name=\"picture.gif\"\r\n"
      "Content-Transfer-Encoding: base64\r\n\r\n" +
      Base64Lines(picture) + "--b--\r\n.\r\n";
  return text;
}

std::string MimeMailfile() {
  const std::string name = "MIME.TXT";
  const std::string path = Tree().Path(name);
  // Written once; later runs reuse it.
  if (!std::filesystem::exists(path)) {
    File file(open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    for (int n = 1; n <= 4; ++n) file.WriteAll(MimeMail(n));
  }
  return name;
}

// Item 1 loaded again and again, decoded (0) or raw (1).
void BM_LoadMimeItem(benchmark::State& state) {
  const std::string name = MimeMailfile();
  BenchReader reader(Tree());
  reader.Prepare(name);
  State& s = reader.program.state;
  s.IndexState = IndexState::None;
  try {
    // Splits the Mailfile; the empty key script ends the viewer.
    ReadSource(reader.program, OpenedSource::Open(reader.files, s.SourceFile));
  } catch (const KeyScriptEnded&) {
  }
  s.CurrentItem = 1;
  // Set before the timed loop, so each LoadItem there runs in the same view.
  s.MimeRawView = state.range(0) == 1;
  for (auto _ : state) {
    LoadItem(reader.program);
    benchmark::DoNotOptimize(s.ShownLines);
  }
  // Exactly one of the two flags must be set; equal values mean the figure belongs to the other
  // view.
  if (s.ItemDecoded == s.MimeRawView) state.SkipWithError("the item was not loaded as asked");
  state.SetItemsProcessed(state.iterations() * s.ItemLines);
}
BENCHMARK(BM_LoadMimeItem)->ArgName("raw")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tolvar

/*
 * Makes a reply in two stages told apart by State.ReplyOpen: one call creates the file with its
 * header lines, and calls after that append quoted item lines. The first stage leaves the file's
 * name in OutputFile, and the second takes its target from there, so changing that field in
 * between sends the quotation elsewhere. MarkTop and MarkEnd serve both stages, first to find the
 * address, then to bound the quoted lines.
 */
#include "output/make_reply.h"

#include <algorithm>
#include <optional>
#include <string>

#include "output/item_region.h"
#include "output/output_reports.h"
#include "output/reply_file.h"
#include "output/reply_quote.h"
#include "output/text_append.h"
#include "program/frame.h"

namespace tolvar {
namespace {

const char* MailerName(int netmailNames) { return netmailNames ? "NETMAIL" : "NETTAMER"; }

// Mailer names toggled with Space until ENTER (true) or ESC (false).
bool ChooseMailerNames(Program& program) {
  State& s = program.state;
  for (;;) {
    ClearMessageRow(program);
    program.console.Print(std::string("Mailout for ") + MailerName(s.NetmailNames) + ": - set to " +
                          MailerName(1 - s.NetmailNames) + ":[SPACE] - Ok:[ENTER] - no mail:[ESC]");
    const Key key = program.console.WaitKey();
    if (key == keys::Esc) return false;
    if (key == keys::Enter) return true;
    if (key == keys::Space) s.NetmailNames = 1 - s.NetmailNames;
  }
}

// The address a mail reply goes to; none (and the marks cleared) when there is none.
std::optional<std::string> ReplyAddress(Program& program, const ReplyHeaders& headers) {
  State& s = program.state;
  std::optional<std::string> address =
      ReplyAddressOf(headers, {s.MarkTop, s.MarkEnd},
                     s.MarkTop > 0 ? ItemLineText(program, s.MarkTop) : "", s.AddressBrackets != 0);
  // With the marks gone, a quotation made next starts from the whole item offer instead of from a
  // mark that gave no address.
  if (!address) s.MarkTop = s.MarkEnd = s.MarkActive = 0;
  return address;
}

void CreateReply(Program& program) {
  State& s = program.state;
  s.ReplyOpen = 0;
  if (!ChooseMailerNames(program)) return;
  s.ReplyNumber = std::max(s.ReplyNumber, 1);
  const ReplyHeaders headers = ReplyHeadersOf(s);
  // A news reply skips the search, so its marks are left alone.
  const std::optional<std::string> address =
      headers.News() ? std::nullopt : ReplyAddress(program, headers);
  const CreatedReply created =
      CreateReplyFile(program.files, s.SeriesDir, s.NetmailNames != 0, headers.News(),
                      s.ReplyNumber, ReplyFileText(headers, address, s.UserEmail));
  if (created.error != dos_error::kNone) {
    ReportToolDiskError(program, created.error, "No mailfile created");
    return;
  }
  s.ReplyOpen = 1;
  s.OutputFile = created.name;
  // The number can be higher than the one asked for: with 1 and 2 taken, a request for 1 comes
  // back as 3.
  s.ReplyNumber = created.number;
  // A mail reply without an address is still created, with a placeholder line; the extra beep
  // tells the user to fill it in.
  if (!headers.News() && !address) program.ErrorBeep();
  program.ConfirmBeep();
}

// With nothing marked the item is quoted from its header summary on, once the user agrees.
bool ChooseQuotedLines(Program& program) {
  State& s = program.state;
  if (s.MarkTop == 0) {
    if (s.SummaryLines > 0) s.MarkTop = s.SummaryLines;
    if (s.MarkEnd == 0) {
      s.MarkEnd = s.ShownLines;
      program.ErrorBeep();
      ShowBar(program, s.ScreenRows,
              MessageWithNames("Copy WHOLE item to {} ??? Confirm:[y] ", {s.OutputFile}));
      if (!program.console.WaitKey().IsLetter('y')) {
        s.MarkTop = s.MarkEnd = 0;
        return false;
      }
    }
  }
  // A single marked line has no end yet: MarkTop 7 with MarkEnd 0 becomes the region 7 to 7.
  if (s.MarkTop != 0 && s.MarkEnd == 0) s.MarkEnd = s.MarkTop;
  return true;
}

void AppendQuotation(Program& program) {
  State& s = program.state;
  if (!ChooseQuotedLines(program)) return;
  const LineSource region = ItemLines(program, std::max(s.MarkTop, 1), s.MarkEnd);
  // Each run of this source builds a fresh ReplyQuotation, so no text carries over between runs.
  // Finish writes the text still held back for joining; it is reached only when the region was
  // read and taken without failure.
  const LineSource quoted = [&region, &s](const LineTaker& take) {
    ReplyQuotation quotation(s.ReplyLineLength, take);
    return region([&quotation](std::string_view line) { return quotation.Add(line); }) &&
           quotation.Finish();
  };
  const AppendResult result =
      AppendToFile(program.files, s.OutputFile,
                   [&quoted](const TextSink& sink) { return WriteLines(quoted, sink); });
  if (result != AppendResult::kAppended) {
    ReportAppendFailure(program, result, s.OutputFile);
    return;
  }
  s.MarkTop = s.MarkEnd = 0;
  s.CopyMode = CopyMode::None;
}

}  // namespace

void MakeReply(Program& program) {
  if (program.state.ReplyOpen == 1)
    AppendQuotation(program);
  else
    CreateReply(program);
}

}  // namespace tolvar

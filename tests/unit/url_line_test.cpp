/*
 * Covers editing an address line and storing it as one line in URL-NAME.TOL. The editor tests
 * start from a screen line and the one after it, send keys through Type or Press, and compare the
 * shown text, cursor column and outcome. The file tests write and read through a scratch drive,
 * then make writing fail by a symbolic link and by an injected fault.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "output/url_file.h"
#include "output/url_line_editor.h"
#include "platform/write_faults.h"
#include "support/scratch_directory.h"
#include "support/scratch_drive.h"

namespace tolvar {
namespace {

using Outcome = UrlLineEditor::Outcome;
using testing::ScratchDirectory;

// Presses each key of the notation; the outcome of the last one.
Outcome Type(UrlLineEditor& editor, std::string_view notation) {
  // An empty notation reports kGoesOn. Keys after an ending outcome are still pressed, so an
  // ending key belongs last.
  Outcome outcome = Outcome::kGoesOn;
  for (Key key : ParseKeys(notation)) outcome = editor.Press(key);
  return outcome;
}

TEST(UrlLineEditor, ALineOfBlanksIsNotEdited) {
  // The next line doesn't count: blanks alone leave nothing to edit, even with "next" available to
  // join.
  EXPECT_FALSE(UrlLineEditor::Start("    ", "next").has_value());
}

TEST(UrlLineEditor, TrimsTheWordsAroundAnAddress) {
  auto editor = UrlLineEditor::Start("   see http://x.example/a  for more ", "");
  // ASSERT ends the test here, as the lines below dereference the optional.
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->Shown(), "see http://x.example/a  for more");
  // Column 2 stands for the first character, so the column is the text index plus 2.
  EXPECT_EQ(editor->CursorColumn(), 2);
  EXPECT_EQ(Type(*editor, "<Del><Del><Del><Del>"), Outcome::kGoesOn);
  EXPECT_EQ(editor->Shown(), "http://x.example/a  for more");
  EXPECT_EQ(Type(*editor, "<End><Right>"), Outcome::kGoesOn);  // End is no key here
  EXPECT_EQ(editor->CursorColumn(), 3);
  // The first Left goes from column 3 to 2, the second stays there, and Backspace finds nothing to
  // delete.
  EXPECT_EQ(Type(*editor, "<Left><Left><Backspace>"), Outcome::kGoesOn);  // nothing left of it
  EXPECT_EQ(Type(*editor, " s"), Outcome::kGoesOn);  // a blank is not typed, "s" is as it is
  EXPECT_EQ(editor->Shown(), "shttp://x.example/a  for more");
  EXPECT_EQ(editor->CursorColumn(), 3);
  EXPECT_EQ(Type(*editor, "<Enter>"), Outcome::kAccepted);
  EXPECT_EQ(editor->Result(), "shttp://x.example/a  for more");
}

TEST(UrlLineEditor, ShowsSeventyEightCharactersAndKeepsTheRest) {
  const std::string line(100, 'a');
  auto editor = UrlLineEditor::Start(line, "");
  EXPECT_EQ(editor->Shown(), line.substr(0, 78));
  // The cursor stops after the 78th shown character, at 2 + 78 = 80, however many keys follow.
  for (int i = 0; i < 90; ++i) editor->Press(keys::Right);
  EXPECT_EQ(editor->CursorColumn(), 80);
  // The "b" goes in at index 78, just beyond the shown part, so the cursor can't move past it. The
  // 22 hidden characters follow it in the result.
  Type(*editor, "b");
  EXPECT_EQ(editor->CursorColumn(), 80);
  EXPECT_EQ(Type(*editor, "<Enter>"), Outcome::kAccepted);
  EXPECT_EQ(editor->Result(), line.substr(0, 78) + "b" + line.substr(78));

  auto shortOne = UrlLineEditor::Start("abc", "");
  for (int i = 0; i < 9; ++i) shortOne->Press(keys::Right);
  EXPECT_EQ(shortOne->CursorColumn(), 5);  // just after the last character
}

TEST(UrlLineEditor, JoinsTheNextLineOnce) {
  auto editor = UrlLineEditor::Start("http://x.example/long-", "path/page.htm");
  // The second Ins must not append the next line again, and joining leaves the cursor where it
  // was.
  Type(*editor, "<Ins><Ins>");
  EXPECT_EQ(editor->Shown(), "http://x.example/long-path/page.htm");
  EXPECT_EQ(editor->CursorColumn(), 2);
  auto noNext = UrlLineEditor::Start("abc", "");
  Type(*noNext, "<Ins>");
  EXPECT_EQ(noNext->Shown(), "abc");
}

TEST(UrlLineEditor, EndsEmptyWhenEverythingIsDeletedOrOnEsc) {
  auto editor = UrlLineEditor::Start("ab", "");
  EXPECT_EQ(Type(*editor, "<Del>"), Outcome::kGoesOn);
  // Deleting the last character ends the edit at once, without Enter; Backspace does the same
  // below. Esc has its own outcome, though the text is still there.
  EXPECT_EQ(Type(*editor, "<Del>"), Outcome::kEmptied);
  auto other = UrlLineEditor::Start("ab", "");
  EXPECT_EQ(Type(*other, "<Right><Right><Backspace><Backspace>"), Outcome::kEmptied);
  auto third = UrlLineEditor::Start("ab", "");
  EXPECT_EQ(Type(*third, "<Esc>"), Outcome::kCancelled);
}

class UrlFileTest : public testing::ScratchDriveTest {};

TEST_F(UrlFileTest, OneLineWrittenAndReadBack) {
  // The old content is 27 bytes and the new 22, so a write that didn't truncate would leave a tail
  // behind.
  scratch.WriteFile("URL-NAME.TOL", "an old and longer address\r\n");
  EXPECT_EQ(WriteUrlFile(files, "http://x.example/a b"), dos_error::kNone);
  EXPECT_EQ(scratch.ReadFile("URL-NAME.TOL"), "http://x.example/a b\r\n");
  EXPECT_EQ(ReadUrlFile(files), "http://x.example/a b");
  scratch.WriteFile("URL-NAME.TOL", "   spaced   \nsecond\n");
  EXPECT_EQ(ReadUrlFile(files), "spaced");
  // Only the first line counts: when it is blank, the text on the second isn't used instead.
  for (const char* content : {"", "   \r\nsecond\r\n"}) {
    scratch.WriteFile("URL-NAME.TOL", content);
    EXPECT_EQ(ReadUrlFile(files), std::nullopt) << content;
  }
  std::filesystem::remove(scratch.Path("URL-NAME.TOL"));
  EXPECT_EQ(ReadUrlFile(files), std::nullopt);
}

TEST_F(UrlFileTest, NeverWrittenThroughALinkNorLeftHalfWritten) {
  scratch.WriteFile("target", "target");
  // The write has to fail and leave the link's target as it was.
  scratch.MakeSymlink("URL-NAME.TOL", scratch.Path("target"));
  EXPECT_NE(WriteUrlFile(files, "x"), dos_error::kNone);
  EXPECT_EQ(scratch.ReadFile("target"), "target");
  // Removes the link itself, not its target, so that the next failure can come only from the
  // injected fault.
  std::filesystem::remove(scratch.Path("URL-NAME.TOL"));

  auto faults = std::make_shared<WriteFaults>();
  files.InjectFaults(faults);
  faults->FailAt(WriteFaults::Call::Write, 1);
  EXPECT_EQ(WriteUrlFile(files, "http://x.example/"), dos_error::kDiskFull);
  EXPECT_FALSE(scratch.Exists("URL-NAME.TOL"));
}

}  // namespace
}  // namespace tolvar

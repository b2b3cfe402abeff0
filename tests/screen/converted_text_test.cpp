// Leaving the text made of an HTML page: the offer to delete it or give it a name.
#include "reader/converted_text.h"

#include <gtest/gtest.h>

#include <string>

#include "support/fake_programs.h"
#include "support/program_fixture.h"

namespace tolvar {
namespace {

using testing::ProgramFixture;
using testing::ReadFile;

constexpr const char* kOffer =
    " [F6]: DELETE C:\\TOL-TEMP.$$$ -  [F7]: RENAME Html-stripped text file";

// Sets up the state the viewer has after converting PAGE.HTM: the temporary text is the file being
// viewed, while SpecRoot and SpecExt still name the page and TypeHtml says Converted.
class ConvertedText : public ::testing::Test {
 protected:
  ConvertedText() {
    f.tree.WriteFile("TOL-TEMP.$$$", "Hello\r\n");
    State& s = f.program->state;
    s.CurrentDir = "C:\\";
    s.SourceFile = "C:\\TOL-TEMP.$$$";
    s.SpecRoot = "PAGE";
    s.SpecExt = "HTM";
    s.TypeHtml = TypeHtml::Converted;
  }
  // When the keys run out before the offer is settled, KeyScriptEnded is thrown and the prompt
  // stays on the bottom row for the test to read.
  ConvertedTextChoice Offer(const std::string& keys) {
    f.console.Type(keys);
    return OfferConvertedText(*f.program);
  }
  bool Exists(const char* name) const { return f.program->files.FileExists(name); }
  tolvar::TypeHtml HtmlFlag() const { return f.program->state.TypeHtml; }
  ProgramFixture f;
};

TEST_F(ConvertedText, OffersDeleteAndRename) {
  EXPECT_THROW(Offer(""), KeyScriptEnded);
  EXPECT_EQ(f.Line(25), kOffer);
  EXPECT_TRUE(f.Highlighted(25, 2));
}

TEST_F(ConvertedText, APlainKeyLeavesEverythingAsItIs) {
  EXPECT_EQ(Offer("x"), ConvertedTextChoice::Leave);
  EXPECT_TRUE(Exists("C:\\TOL-TEMP.$$$"));
  // A plain key leaves the flag at Converted as well as keeping the file; the other paths that
  // return Leave set it to Text where it is checked.
  EXPECT_EQ(HtmlFlag(), TypeHtml::Converted);
}

TEST_F(ConvertedText, AnotherExtendedKeyEndsTheConversion) {
  EXPECT_EQ(Offer("<F2>"), ConvertedTextChoice::Leave);
  EXPECT_TRUE(Exists("C:\\TOL-TEMP.$$$"));
  // An extended key other than F6 and F7 keeps the file too, but from here on it counts as plain
  // text.
  EXPECT_EQ(HtmlFlag(), TypeHtml::Text);
}

TEST_F(ConvertedText, F6AsksForConfirmation) {
  EXPECT_THROW(Offer("<F6>"), KeyScriptEnded);
  EXPECT_EQ(f.Line(25), " Delete C:\\TOL-TEMP.$$$-- confirm: [y]");
}

TEST_F(ConvertedText, F6KeepsTheTextWithoutY) {
  EXPECT_EQ(Offer("<F6>n"), ConvertedTextChoice::Leave);
  EXPECT_TRUE(Exists("C:\\TOL-TEMP.$$$"));
  // Declining the deletion still ends the conversion: the file stays and the flag becomes Text.
  EXPECT_EQ(HtmlFlag(), TypeHtml::Text);
}

TEST_F(ConvertedText, F6YRemovesTheFile) {
  EXPECT_EQ(Offer("<F6>y"), ConvertedTextChoice::Leave);
  EXPECT_FALSE(Exists("C:\\TOL-TEMP.$$$"));
  EXPECT_EQ(HtmlFlag(), TypeHtml::Text);
}

TEST_F(ConvertedText, F7AsksForANameBesideThePagesName) {
  EXPECT_THROW(Offer("<F7>"), KeyScriptEnded);
  // The page's name in the prompt is put together from SpecRoot and SpecExt, not from the
  // temporary file.
  EXPECT_EQ(f.Line(25), " Rename text-version of ..\\PAGE.HTM as (filename.ext only!):");
}

TEST_F(ConvertedText, F7RenamesInTheCurrentDirectory) {
  EXPECT_EQ(Offer("<F7>page.txt<Enter>"), ConvertedTextChoice::Leave);
  EXPECT_FALSE(Exists("C:\\TOL-TEMP.$$$"));
  // The name typed has no directory, so the file lands in CurrentDir, here C:\, with its contents
  // unchanged.
  EXPECT_EQ(ReadFile(f.tree.Path("page.txt")), "Hello\r\n");
  EXPECT_EQ(HtmlFlag(), TypeHtml::Text);
}

TEST_F(ConvertedText, F7WithoutANameKeepsTheText) {
  EXPECT_EQ(Offer("<F7><Enter>"), ConvertedTextChoice::Leave);
  EXPECT_TRUE(Exists("C:\\TOL-TEMP.$$$"));
}

TEST_F(ConvertedText, F7RefusesAnInvalidName) {
  // LONGNAME has the 8 letters a name may have, but TEXT is one more than the 3 of an extension.
  // Stay keeps the user in the viewer, with the file and the flag as they were.
  EXPECT_EQ(Offer("<F7>LONGNAME.TEXT<Enter>"), ConvertedTextChoice::Stay);
  EXPECT_EQ(f.Line(25), " Given Filename: LONGNAME.TEXT not valid !   Press [ESC] again !");
  EXPECT_EQ(f.console.Bells().back(), (Bell{800, 2}));
  EXPECT_TRUE(Exists("C:\\TOL-TEMP.$$$"));
  EXPECT_EQ(HtmlFlag(), TypeHtml::Converted);  // ESC in the viewer offers it again
}

TEST_F(ConvertedText, F7NeverReplacesAnExistingFile) {
  f.tree.WriteFile("KEEP.TXT", "precious\r\n");
  // A taken name gives the same Stay as an invalid one; checking both files shows that neither was
  // replaced nor removed.
  EXPECT_EQ(Offer("<F7>KEEP.TXT<Enter>"), ConvertedTextChoice::Stay);
  EXPECT_EQ(f.Line(25), " File KEEP.TXT exists - not renamed !   Press [ESC] again !");
  EXPECT_EQ(ReadFile(f.tree.Path("KEEP.TXT")), "precious\r\n");
  EXPECT_TRUE(Exists("C:\\TOL-TEMP.$$$"));
}

}  // namespace
}  // namespace tolvar

#include "items/item_list.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "items/item_find.h"
#include "items/item_list_rows.h"
#include "items/item_records.h"
#include "items/list_rewrite.h"
#include "items/marks_report.h"
#include "maildir/maildir_members.h"
#include "mailfile/loaded_index.h"
#include "output/append_prompt.h"
#include "program/frame.h"
#include "program/screen_height.h"
#include "reader/marks_flush.h"
#include "reader/reader.h"
#include "text/basic_text.h"
#include "text/shown_text.h"
#include "viewtools/list_paging.h"

namespace tolvar {
namespace {

constexpr int kFirstItemRow = 4;
constexpr int kParkColumn = 79;
constexpr int kTypedColumn = 75;
constexpr int kWaitColumn = 62;  // where a join's "...please wait..." stands
constexpr size_t kTypedDigits = 4;
constexpr std::string_view kTypedBlanks = "     ";
constexpr size_t kFindTextLength = 60;

struct Question {
  Key key;
  ListAction action;
  std::string_view text;
};

constexpr std::array<Question, 4> kRewrites = {{
    {keys::F3, ListAction::DropDeletedAndLeave,
     "DELETE all =d=  marked, rewrite Mailfile, & EXIT to directory -- Confirm:[y]"},
    {keys::F5, ListAction::DropDeletedAndReload,
     "DELETE all =d= marked, rewrite Mailfile, and RELOAD Mailfile -- Confirm: [y] "},
    {keys::F7, ListAction::OnlyKeptAndLeave,
     "KEEP all ***marked ONLY in Mailfile, FLUSH all other, and EXIT -- Confirm:[y]"},
    {keys::F9, ListAction::OnlyKeptAndReload,
     "KEEP all ***marked ONLY in Mailfile, FLUSH all other, & RELOAD -- Confirm:[y]"},
}};
constexpr std::array<Question, 2> kJoins = {{
    {keys::F4, ListAction::JoinAndLeave,
     "DELETE all =d= marked, JOIN ALL other TO A FILE, and Exit -- Confirm:[y]"},
    {keys::F8, ListAction::ExtractKeptAndReload,
     "EXTRACT *** ONLY to a file, FLUSH =d=, KEEP all other & RELOAD -- Confirm:[y]"},
}};

template <size_t N>
const Question& QuestionOf(const std::array<Question, N>& questions, Key key) {
  for (const Question& question : questions)
    if (question.key == key) return question;
  return questions[0];
}

class ItemList {
 public:
  explicit ItemList(Program& program)
      : program_(program),
        s_(program.state),
        console_(program.console),
        records_(program),
        paging_(PagingOfItems()) {}

  AfterRewrite Run() {
    // Another program changed the index since the viewer last looked: its items are shown.
    if (!IndexIsAsLoaded(program_) && !ReadSourceAnew(program_, s_.CurrentItem))
      return AfterRewrite::Unchanged;
    FitScreenRows(program_);
    paging_ = PagingOfItems();
    Build(s_.CurrentItem, 0);
    while (Command(WaitForKey()) == Outcome::Stay) {
    }
    program_.NormalColors();
    return after_;
  }

 private:
  enum class Outcome { Stay, Leave };
  struct KeyRow {
    Key key;
    Outcome (ItemList::*run)(Key);
  };

  int ItemRows() const { return std::max(s_.ScreenRows - 5, 1); }
  // Pages of the rows that fit, PgDn moving on by a whole page.
  ListPaging PagingOfItems() const { return ListPaging(RowCount(), ItemRows(), ItemRows()); }
  // The rows of the list: every item, or after a find the items found.
  bool Finding() const { return !found_.empty(); }
  int RowCount() const { return Finding() ? static_cast<int>(found_.size()) : s_.ItemCount; }
  // The item on the list's row `position` (1-based).
  int ItemAt(int position) const {
    return Finding() ? found_[static_cast<size_t>(position - 1)] : position;
  }
  int Highlighted() const { return ItemAt(paging_.Current()); }
  int Bottom() const { return s_.ScreenRows; }

  static const std::vector<KeyRow>& KeyTable() {
    using namespace keys;
    static const std::vector<KeyRow> table = [] {
      std::vector<KeyRow> rows = {
          {CtrlBackspace, &ItemList::EndProgram},
          {Esc, &ItemList::Leave},
          {Enter, &ItemList::OpenItem},
          {Backspace, &ItemList::RemoveDigit},
          {Space, &ItemList::NextKeyLine},
          {Down, &ItemList::MoveDown},
          {Up, &ItemList::MoveUp},
          {PgUp, &ItemList::Page},
          {PgDn, &ItemList::Page},
          {Del, &ItemList::Mark},
          {Ins, &ItemList::Mark},
          {F1, &ItemList::Mark},
          {F2, &ItemList::WriteMarks},
          {F6, &ItemList::ToggleSender},
          {CtrlF2, &ItemList::ToggleReplacements},
          {F10, &ItemList::Find},
          {Key::Char('/'), &ItemList::Find},
      };
      for (const Question& question : kRewrites)
        rows.push_back({question.key, &ItemList::ConfirmRewrite});
      for (const Question& question : kJoins)
        rows.push_back({question.key, &ItemList::ConfirmJoin});
      for (char digit = '0'; digit <= '9'; ++digit)
        rows.push_back({Key::Char(static_cast<uint8_t>(digit)), &ItemList::AddDigit});
      return rows;
    }();
    return table;
  }

  // Keys without a meaning are passed over.
  Outcome Command(Key key) {
    for (const KeyRow& row : KeyTable())
      if (row.key == key) return (this->*row.run)(key);
    return Outcome::Stay;
  }

  // --- Drawing ---------------------------------------------------------------------------
  // The whole screen, on the page that starts at `first` with the highlight on row `cursor`.
  void Build(int first, int cursor) {
    ShowTitleLine(program_);
    console_.PrintAt(2, 2, CutScreenText(CountLine(), Console::kColumns - 1));
    program_.NormalColors();
    DrawHeadings();
    keyLineStep_ = 0;
    paging_.StartAt(first);
    for (int i = 0; i < cursor && paging_.Down(); ++i) {
    }
    DrawPage();
  }

  // Row 2: what the list holds, and after a find what was found.
  std::string CountLine() const {
    const std::string source = s_.Maildir.empty()
                                   ? "File: " + ShownName(s_.SourceFile)
                                   : "Maildir: " + ShownName(MaildirName(s_.Maildir));
    if (Finding()) {
      return std::to_string(found_.size()) + " of " + std::to_string(s_.ItemCount) +
             " items hold \"" + foundText_ + "\" - " + source;
    }
    return PrintedNumber(s_.ItemCount) +
           (s_.Maildir.empty() ? "Mail/News items in " : "messages in ") + source;
  }

  void DrawHeadings() {
    program_.NormalColors();
    const bool showsFrom = s_.ListShowsFrom != 0;
    console_.PrintAt(kFirstItemRow - 1, 1, ItemListHeading(true, showsFrom));
    console_.PrintAt(Bottom() - 1, 1, ItemListHeading(false, showsFrom));
  }

  void DrawPage() {
    typed_.clear();
    program_.NormalColors();
    for (int row = 0; row < paging_.Rows(); ++row) {
      console_.ClearRow(kFirstItemRow + row);
      if (row < paging_.Shown()) DrawRow(paging_.PageFirst() + row, false);
    }
    ShowKeyLine();
    DrawRow(paging_.Current(), true);
    Park();
  }

  // The item of the list's row `position` on the page, its mark over the line count.
  void DrawRow(int position, bool highlighted) {
    highlighted ? program_.HighlightColors() : program_.NormalColors();
    const int row = kFirstItemRow + position - paging_.PageFirst();
    const int item = ItemAt(position);
    const RecordLines lines = records_.Of(item);
    const auto decoded = [this, item](ListedField field, std::string_view indexed) {
      return ListedFieldChars(program_, item, field, indexed);
    };
    console_.PrintAt(row, 1, ItemRowText(lines.a, lines.b, s_.ListShowsFrom == 1, decoded));
    const std::string_view mark = MarkOnList(s_.ItemMark[static_cast<size_t>(item)]);
    if (!mark.empty()) console_.PrintAt(row, kMarkColumn, mark);
    program_.NormalColors();
  }

  // The key line of the step the cycle stands at; the cycle moves on, except past a number
  // being typed.
  void ShowKeyLine() {
    shownKeyLine_ = keyLineStep_;
    DrawKeyLine();
    if (keyLineStep_ != 0 || typed_.empty()) keyLineStep_ = (keyLineStep_ + 1) % kKeyLineSteps;
  }

  // The cycle from its first key line, a number being typed given up.
  void RestartKeyLine() {
    typed_.clear();
    keyLineStep_ = 0;
    ShowKeyLine();
  }

  void DrawKeyLine() {
    ShowBar(program_, Bottom(), KeyLineText(shownKeyLine_));
    if (shownKeyLine_ == 0 && !typed_.empty()) console_.PrintAt(Bottom(), kTypedColumn, typed_);
    Park();
  }

  void Park() {
    program_.NormalColors();
    console_.Locate(Bottom(), kParkColumn);
  }

  Key WaitForKey() {
    for (;;) {
      program_.HighlightColors();
      if (!typed_.empty() && keyLineStep_ == 0) {
        console_.PrintAt(Bottom(), kTypedColumn, kTypedBlanks);
        console_.PrintAt(Bottom(), kTypedColumn, typed_);
      }
      console_.Locate(Bottom(), kParkColumn);
      const std::optional<Key> key = console_.WaitKeyOrResize();
      if (FitScreenRows(program_)) FollowScreenHeight();
      if (key) return *key;
    }
  }

  // A display made smaller or larger meanwhile: pages of the rows that fit, the highlighted
  // item kept.
  void FollowScreenHeight() {
    const int current = paging_.Current();
    const int cursor = std::min(paging_.Cursor(), ItemRows() - 1);
    paging_ = PagingOfItems();
    Build(current - cursor, cursor);
  }

  // A number given up: its digits leave the key line.
  void ClearTyped() {
    if (typed_.empty()) return;
    typed_.clear();
    DrawKeyLine();
  }

  // A message on the bottom row, cut so that its key hint shows, until a key is pressed.

  // --- Keys ------------------------------------------------------------------------------
  Outcome EndProgram(Key) {
    if (FlushMarksBeforeLeaving(program_)) program_.End();
    DrawKeyLine();
    return Outcome::Stay;
  }

  // After a find, the whole list again as it was before it.
  Outcome Leave(Key) {
    typed_.clear();
    if (!Finding()) return Outcome::Leave;
    found_.clear();
    paging_ = PagingOfItems();
    Build(beforeFind_.pageFirst, beforeFind_.cursor);
    return Outcome::Stay;
  }

  // A found item opens with the text found as the search text, for F7 to show where it
  // stands; a number typed opens the first item found from that number on.
  Outcome OpenItem(Key) {
    s_.CurrentItem = ChosenItem(typed_, Highlighted(), s_.ItemCount);
    if (Finding()) {
      if (!typed_.empty()) s_.CurrentItem = FoundFrom(s_.CurrentItem);
      s_.SearchText = foundText_;
    }
    typed_.clear();
    return Outcome::Leave;
  }

  int FoundFrom(int item) const {
    const auto at = std::lower_bound(found_.begin(), found_.end(), item);
    return at == found_.end() ? found_.back() : *at;
  }

  Outcome Find(Key) {
    typed_.clear();
    ShowBar(program_, Bottom());
    const std::optional<std::string> text =
        console_.ReadOffered("Find in all items: ", s_.FindText, kFindTextLength);
    if (!text || text->empty()) {
      RestartKeyLine();
      return Outcome::Stay;
    }
    s_.FindText = *text;
    ShowBar(program_, Bottom(), "...finding \"" + *text + "\" in all items ...please wait...");
    std::vector<int> found = ItemsHolding(program_, *text);
    if (found.empty()) {
      program_.ErrorBeep();
      ShowMessageForKey(program_, "No item holds \"" + *text + "\"");
      RestartKeyLine();
      return Outcome::Stay;
    }
    if (!Finding()) beforeFind_ = {paging_.PageFirst(), paging_.Cursor()};
    found_ = std::move(found);
    foundText_ = *text;
    paging_ = PagingOfItems();
    Build(1, 0);
    return Outcome::Stay;
  }

  Outcome AddDigit(Key key) {
    keyLineStep_ = 0;
    typed_ += static_cast<char>(key.code);
    if (typed_.size() > kTypedDigits) {
      typed_.resize(kTypedDigits);
      program_.ErrorBeep();
    }
    program_.HighlightColors();
    console_.PrintAt(Bottom(), kTypedColumn, kTypedBlanks);
    return Outcome::Stay;
  }

  Outcome RemoveDigit(Key) {
    keyLineStep_ = 0;
    if (!typed_.empty()) typed_.pop_back();
    program_.HighlightColors();
    console_.PrintAt(Bottom(), kTypedColumn, kTypedBlanks);
    return Outcome::Stay;
  }

  Outcome NextKeyLine(Key) {
    typed_.clear();
    ShowKeyLine();
    return Outcome::Stay;
  }

  // On the page's last row Down shows the next page, while there is one.
  Outcome MoveDown(Key) {
    if (paging_.Current() >= RowCount()) return Outcome::Stay;
    if (paging_.OnLastRow()) {
      paging_.PageDown();
      DrawPage();
    } else {
      MoveHighlight(true);
    }
    return Outcome::Stay;
  }

  // On the page's first row Up shows the page before, while there is one.
  Outcome MoveUp(Key) {
    if (paging_.Cursor() > 0) {
      MoveHighlight(false);
    } else if (paging_.PageFirst() > 1) {
      paging_.PageUp();
      DrawPage();
    }
    return Outcome::Stay;
  }

  void MoveHighlight(bool down) {
    ClearTyped();
    DrawRow(paging_.Current(), false);
    down ? paging_.Down() : paging_.Up();
    DrawRow(paging_.Current(), true);
    Park();
  }

  Outcome Page(Key key) {
    key == keys::PgDn ? paging_.PageDown() : paging_.PageUp();
    DrawPage();
    return Outcome::Stay;
  }

  Outcome Mark(Key key) {
    // The item's first bytes find its message again, should another program change the index;
    // one that changed already is read anew, and the key is given up.
    if (!TakeItemHead(program_, Highlighted())) return ReadAnew();
    const ItemMark keyMark = key == keys::Del   ? ItemMark::Delete
                             : key == keys::Ins ? ItemMark::Keep
                                                : ItemMark::Replied;
    ItemMark& mark = s_.ItemMark[static_cast<size_t>(Highlighted())];
    mark = ToggledMark(mark, keyMark);
    ClearTyped();
    DrawRow(paging_.Current(), true);
    Park();
    return Outcome::Stay;
  }

  Outcome WriteMarks(Key) {
    ShowBar(program_, Bottom(),
            "...Updating Index / writing FLUSHIT.TOL & GETTIT.TOL:  ...please wait...");
    s_.WriteMarkLists = 1;
    program_.ConfirmBeep();
    console_.Refresh();
    const int readings = s_.IndexReadings;
    const FlushedMarks flushed = FlushMarksFollowingIndex(program_);
    s_.WriteMarkLists = 0;
    if (flushed.marks == FlushOutcome::IndexChanged) return Outcome::Leave;
    for (const std::string& report : MarksReports(flushed, s_.IndexFile, s_.SourceFile))
      ShowMessageForKey(program_, report);
    if (s_.IndexReadings != readings) return ShownAnew();
    RestartKeyLine();
    return Outcome::Stay;
  }

  Outcome ToggleSender(Key) {
    s_.ListShowsFrom = s_.ListShowsFrom == 1 ? 0 : 1;
    program_.ConfirmBeep();
    DrawHeadings();
    Park();
    return Outcome::Stay;
  }

  Outcome ToggleReplacements(Key) {
    s_.ReplaceActive = s_.ReplaceActive == 0 ? 1 : 0;
    program_.ConfirmBeep();
    return Outcome::Stay;
  }

  // --- Rewrites --------------------------------------------------------------------------
  // The question on the bottom row, answered by one key: "y" or the operation is given up.
  bool Confirmed(const Question& question) {
    ShowBar(program_, Bottom(), question.text);
    if (console_.WaitKey().IsLetter('y')) return true;
    DropAction();
    RestartKeyLine();
    return false;
  }

  // The operation given up: the ESC at its join target asks for no exit from the program.
  void DropAction() { s_.ExitRequest = 0; }

  Outcome ConfirmRewrite(Key key) {
    const Question& question = QuestionOf(kRewrites, key);
    if (!Confirmed(question)) return Outcome::Stay;
    ShowBar(program_, Bottom(),
            "... Rewriting file and index" + std::string(31, ' ') + "... please wait...");
    return Rewrite(question.action);
  }

  // The join target is chosen at the append prompt; leaving it cancels the join, and the
  // list starts again as on entry, from the item the viewer shows.
  Outcome ConfirmJoin(Key key) {
    const Question& question = QuestionOf(kJoins, key);
    if (!Confirmed(question)) return Outcome::Stay;
    if (ChooseAppendTarget(program_, TargetPurpose::Join) != TargetChoice::Chosen ||
        s_.OutputFile.empty()) {
      DropAction();
      Build(s_.CurrentItem, 0);
      return Outcome::Stay;
    }
    ShowBar(program_, Bottom(),
            MessageWithNames("... Appending mail to: {}", {s_.OutputFile}, kWaitColumn - 2));
    console_.PrintAt(Bottom(), kWaitColumn, "...please wait...");
    return Rewrite(question.action);
  }

  // Done (or left unfinished for the next opening): the list is left, a notice told first.
  // Refused or failed: said so, and the list goes on as it was, its marks kept.
  Outcome Rewrite(ListAction action) {
    const int readings = s_.IndexReadings;
    const RewriteResult result = RewriteFromList(program_, action);
    const bool done = result.outcome == RewriteOutcome::Done;
    if (!result.message.empty()) {
      if (!done) program_.ErrorBeep();
      ShowMessageForKey(program_, result.message);
    }
    if (result.next != AfterRewrite::Unchanged) {
      program_.NormalColors();
      typed_.clear();
      after_ = result.next;
      return Outcome::Leave;
    }
    if (s_.IndexReadings != readings) return ShownAnew();
    Rebuild();
    return Outcome::Stay;
  }

  // The screen drawn anew on the page and row it showed.
  void Rebuild() { Build(paging_.PageFirst(), paging_.Cursor()); }

  // --- An index that another program changed -----------------------------------------------
  Outcome ReadAnew() {
    if (!ReadSourceAnew(program_, s_.CurrentItem)) return Outcome::Leave;
    return ShownAnew();
  }

  // The source was read anew: the list of its items from the one the viewer shows; Leave
  // when it is gone.
  Outcome ShownAnew() {
    if (s_.SourceFile.empty()) return Outcome::Leave;
    typed_.clear();
    found_.clear();
    paging_ = PagingOfItems();
    Build(s_.CurrentItem, 0);
    return Outcome::Stay;
  }

  Program& program_;
  State& s_;
  Console& console_;
  ItemRecords records_;
  // After a find: the items found, in file order, the text, and where the whole list stood
  // (before the paging, which counts them).
  std::vector<int> found_;
  std::string foundText_;
  struct Place {
    int pageFirst = 1, cursor = 0;
  } beforeFind_;
  ListPaging paging_;
  std::string typed_;     // the digits of a number typed so far
  int keyLineStep_ = 0;   // the key line the next SPACE shows
  int shownKeyLine_ = 0;  // the key line on the bottom row
  // What the rewrite made here, if any, leaves the viewer to do.
  AfterRewrite after_ = AfterRewrite::Unchanged;
};

}  // namespace

AfterRewrite ShowItemList(Program& program) { return ItemList(program).Run(); }

}  // namespace tolvar

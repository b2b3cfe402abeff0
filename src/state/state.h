// The one record of settings and run-time fields that every screen reads and writes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/safe_writing.h"
#include "state/block_array.h"
#include "state/line_table.h"
#include "state/source_type.h"
#include "state/state_codes.h"
#include "text/text_encoding.h"

namespace tolvar {

inline constexpr const char* kProgramTitle = "TOLVAR v4.00";
inline constexpr int kScreenColumns = 80;
inline constexpr int kMinScreenRows = 10;
inline constexpr int kMaxScreenRows = 50;
// The index's 4-digit item number field holds no more.
inline constexpr int kMaxItems = 9999;
inline constexpr int kMaxReplacements = 256;

// One row of the directory listing: the fixed 26-character text the screens show and sort,
// and the real host name behind it, which every command uses.
struct DirEntry {
  std::string text;  // name field (1-12), size field ending at 19, blank, YYMMDD (21-26)
  std::string name;  // the entry's real name, long names and blanks kept
  bool isDirectory = false;
  int64_t sortDate = 0;  // yyyymmdd of the last change, so that 1999 sorts before 2000
};

// A member of a file series: the 12-character padded name field shown on screen, and the
// real name that is opened.
struct SeriesMember {
  std::string field;
  std::string name;
  bool shortened = false;  // the field cannot hold the whole name, so screens name it by that
};

// An index file to be written whole: its header line, then its records, then what follows
// them (a Maildir's names of its messages).
struct IndexToWrite {
  std::string name;     // empty: nothing to write
  std::string records;  // whole record lines, CR LF included
  std::string header;   // without its line end
  std::string trailer;  // whole lines, CR LF included; empty for a Mailfile's index
};

// The index as this copy of the program last read or wrote it, which the item tables follow.
// Another copy may change the index meanwhile; a mark is only written into it while it is
// still this one, but for its mark codes.
struct LoadedIndex {
  std::string bytes;  // the whole file, its mark codes as they stand there since
  int records = 0;
  // The first bytes of items in the Mailfile, by item number, taken while the index was this
  // one (empty: none taken): with the record, what finds the message again in another index.
  std::vector<std::string> heads;
  // An index still to be written (UnwrittenIndex) replaces only the file its name held when
  // it was made (none: no file).
  std::optional<FileStamp> replaces;
};

// A message of the loaded index, to be found again in the index read anew, and the mark set
// on it here: `key` (a Maildir message's unique name, else its record without its number,
// position and mark) and `head` (its first bytes) tell it from the others.
struct SoughtMessage {
  std::string key;  // empty: it cannot be told apart from another message
  std::string head;
  ItemMark mark = ItemMark::None;
};

struct State {
  // Screen and colours
  int ScreenRows = 25;
  // The configuration, the /v switch or the settings screen set the height; without that the
  // screen is as high as the terminal.
  bool ScreenRowsChosen = false;
  int DisplayWidth = 80;
  int ForeColor = 0;
  int BackColor = 7;
  int InvertVideo = 0;

  // Source and source type
  std::string SourceFile;
  int TypeNewsMail = 1;
  int TypeFuzzy = 0;
  int TypeSeries = 0;
  tolvar::TypeHtml TypeHtml = tolvar::TypeHtml::Off;
  std::string FileTypeName = "News/Mail";
  std::string FuzzySeparator;
  int DirectSource = 0;
  int SeriesActive = 0;
  tolvar::SeriesMode SeriesMode = tolvar::SeriesMode::None;
  std::string SeriesDir;
  std::string SeriesRoot;
  std::string SeriesExt;
  std::vector<SeriesMember> SeriesFiles;  // index 0 unused; 1..SeriesCount in directory order
  int SeriesCount = 0;
  // The Maildir being read: its directory with its trailing backslash; empty for any other
  // source. It is read as a series of its message files (SeriesDir the Maildir, members
  // "cur\NAME" and "new\NAME"), with the type flags saying File-Series meanwhile: the user's
  // own are kept in TypeBeforeMaildir and put back when the Maildir is left.
  std::string Maildir;
  SourceTypeFlags TypeBeforeMaildir;

  // FileSpec and its parts (results of the path splitter)
  std::string FileSpec;
  std::string CurrentDir;
  std::string SpecDrive;
  std::string SpecPath;
  std::string SpecRoot;
  std::string SpecExt;
  std::string SpecName;

  // Items of the current Mailfile
  // Byte positions are 64-bit here; the index file holds them in 8 digits.
  std::vector<int64_t> ItemOffset = std::vector<int64_t>(kMaxItems + 2);
  std::vector<tolvar::ItemMark> ItemMark = std::vector<tolvar::ItemMark>(kMaxItems + 2);
  std::vector<int> ItemCutAtSeparator = std::vector<int>(kMaxItems + 2);
  int ItemCount = 0;
  // Where the items end when the Mailfile holds more than the tables (the 1-based position of
  // the first item left out, which the last item stops before); 0: at the end of the file.
  int64_t ItemsEnd = 0;
  // How the Mailfile's items were found: the type its index was built with, else the type in
  // force when it was split (Mail/fuzzy is an mbox when the file begins with a postmark).
  SplitType MailfileSplit = SplitType::NewsMail;
  int CurrentItem = 0;
  std::string IndexFile;
  tolvar::IndexState IndexState = tolvar::IndexState::None;
  int IndexLoaded = 0;
  int64_t SourceSize = 0;
  int64_t IndexedSize = 0;
  int IndexMinItems = 0;
  int WriteMarkLists = 0;
  // The index a pass could not write (a full or failing disk), kept so that the next
  // FlushMarks writes it, marks and all.
  IndexToWrite UnwrittenIndex;
  // What IndexLoaded stands for, and the marks to put on their messages once the index that
  // another program changed has been read anew; IndexReadings counts the readings anew.
  LoadedIndex IndexAsLoaded;
  std::vector<SoughtMessage> CarriedMarks;
  int IndexReadings = 0;

  // Display of the current item
  LineTable ItemText = LineTable(21);
  BlockArray<int64_t> LineOffset = BlockArray<int64_t>(21);
  int LongItem = 0;
  int ItemLines = 0;
  int ShownLines = 0;
  std::vector<std::string> HeaderSummary = std::vector<std::string>(26);
  int SummaryLines = 0;
  std::string HdrDate, HdrFrom, HdrNewsgroups, HdrReplyTo, HdrSubject;
  int CursorRow = 0;
  int WrapLines = 0;
  tolvar::ShowHeader ShowHeader = tolvar::ShowHeader::Summary;
  // What the items' text is read as (the "charset" setting, /c), and what the shown item's
  // text was found to be.
  CharsetChoice DisplayCharset = CharsetChoice::kAuto;
  // The charset an item that declares none and is not UTF-8 is read in, when the setting
  // names one other than the choices; empty: CP437.
  std::string UndeclaredCharset;
  TextEncoding ItemEncoding = TextEncoding::kCp437;
  // The lines at the top of the shown item that are its header (the summary, or the header
  // fields it begins with): their encoded words are shown decoded.
  int ItemHeaderLines = 0;
  // A MIME item is shown decoded unless the user chose the raw view; whether the shown item
  // is a MIME item, whether it is shown decoded, and the parts its decoded lines name.
  bool MimeRawView = false;
  bool ItemIsMime = false;
  bool ItemDecoded = false;
  std::vector<std::string> ItemPartNumbers;
  int ReplaceActive = 0;
  int ReplaceCount = 0;
  std::vector<std::string> ReplaceFrom;  // 8-character texts, index 0 unused
  std::vector<std::string> ReplaceTo;

  // Marks, search and hand-over between viewer and tools
  int MarkTop = 0;
  int MarkEnd = 0;
  int MarkActive = 0;
  std::string SearchText;
  std::string FindText;  // the text last found in all items, offered again
  int SearchLine = 0;
  std::string PendingKey;
  std::string UrlLine;
  tolvar::CopyMode CopyMode = tolvar::CopyMode::None;

  // Output files, reply and devices
  std::string OutputFile = "Mailfile.###";
  int ReplyOpen = 0;
  int ReplyNumber = 1;
  int ReplyLineLength = 70;
  int AddressBrackets = 0;
  int NetmailNames = 0;
  std::string UserEmail;
  std::string PrinterPort = "LPT1:";
  std::string EditorCommand = "edit";
  std::string KeepListName = "KEEPLIST.TOL";
  std::string PathListName = "PATHLIST.TOL";

  // Item list and directory browser
  int ListShowsFrom = 1;
  tolvar::JumpMode JumpMode = tolvar::JumpMode::Off;
  std::string DirSortKey = "r";
  int DirCursor = 0;
  int DirCount = 0;
  std::vector<DirEntry> DirEntries;
  // 1: the last listing left out entries that the memory budget had no room for.
  int DirListingCut = 0;
  int DirColumnsMinusOne = 2;
  int64_t DirUsedBytes = 0;  // sum of the sizes of the entries read by the last listing
  int64_t DirFreeBytes = 0;  // free bytes of the listed drive
  int BufferWindowWidth = 40;
  int BufferWindowHeight = 19;
  int BufferWindowLeft = 14;
  std::string CopyTarget;
  std::string PathListFile;
  int PickFromDirectory = 0;
  int PathPickMode = 0;
  tolvar::PathPickRequest PathPickRequest = tolvar::PathPickRequest::None;

  // Control
  int ErrorFlag = 0;
  int ExitRequest = 0;
  int ShowInfoAtStart = 0;
  int PurgeCtrlZ = 0;
  std::string PathEnv;

  // Rows above the bottom row; always ScreenRows - 1.
  int TextRows() const { return ScreenRows - 1; }

  // Exactly one of the four source types is set; the others are cleared.
  void SetSourceType(SourceType type);

  // Re-dimensions the three item tables to 0..MaxItems + 1 (the entry after the last item
  // is where an extension of the index starts), all entries 0, and drops an unwritten index,
  // the index as loaded and the end of items left out.
  void ResetItemTables();
};

}  // namespace tolvar

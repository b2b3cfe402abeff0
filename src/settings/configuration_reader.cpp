#include "settings/configuration_reader.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "settings/charset_setting.h"
#include "text/basic_text.h"

namespace tolvar {
namespace {

constexpr size_t kReplaceTextWidth = 8;
constexpr int kFuzzyCtrlARun = 20;

// Everything after the first "="; a line without one is its own value.
std::string_view ValueOf(std::string_view line) {
  size_t equals = line.find('=');
  return equals == std::string_view::npos ? line : line.substr(equals + 1);
}

int64_t RoundedValue(std::string_view line) { return RoundHalfEven(ReadNumber(ValueOf(line))); }

int LimitedValue(std::string_view line, int low, int high) {
  return ReadLimited(ValueOf(line), low, high);
}

int OneOrMore(std::string_view line) { return RoundedValue(line) >= 1 ? 1 : 0; }

int NotZero(std::string_view line) { return RoundedValue(line) != 0 ? 1 : 0; }

// Compared before rounding, so that 0.5 still counts as set.
int AboveZero(std::string_view line) { return ReadNumber(ValueOf(line)) > 0 ? 1 : 0; }

// "COMn:" or "LPTn:" with n limited to 1..4; an empty value is LPT1:. Any other device name
// would name no port at all, so such a line leaves the port as it was.
void SetPrinterPort(State& state, std::string_view line) {
  std::string value = ToLower(Trim(ValueOf(line)));
  if (value.empty()) {
    state.PrinterPort = "LPT1:";
    return;
  }
  std::string prefix;
  if (value.starts_with("com"))
    prefix = "COM";
  else if (value.starts_with("lpt"))
    prefix = "LPT";
  else
    return;
  int digit = value.size() > 3 && value[3] >= '0' && value[3] <= '9' ? value[3] - '0' : 0;
  state.PrinterPort = prefix + static_cast<char>('0' + std::clamp(digit, 1, 4)) + ":";
}

// Mail/fuzzy cannot be chosen here; an unknown or missing value keeps the type.
void SetSourceType(State& state, std::string_view line) {
  if (line.find('=') == std::string_view::npos) return;
  std::string value = ToLower(Trim(ValueOf(line)));
  if (value.starts_with("news"))
    state.SetSourceType(SourceType::NewsMail);
  else if (value.starts_with("html"))
    state.SetSourceType(SourceType::Html);
  else if (value.starts_with("sr-") || value.starts_with("se-") || value.starts_with("sa-"))
    state.SetSourceType(SourceType::Series);
}

// The value starts after "==" and one more character (from the line's third character when
// there is no "=="). A run of 20 Ctrl-A opens the separator; otherwise it ends before a
// double quote, and an empty separator keeps the one set.
void SetFuzzySeparator(State& state, std::string_view line) {
  size_t marker = line.find("==");
  size_t start = marker == std::string_view::npos ? 2 : marker + 3;
  std::string_view value = start < line.size() ? TrimRight(line.substr(start)) : "";
  if (value.size() >= kFuzzyCtrlARun && value.find_first_not_of('\x01') >= kFuzzyCtrlARun) {
    state.FuzzySeparator = value.substr(1, kFuzzyCtrlARun);
    return;
  }
  value = value.substr(0, value.find('"'));
  if (!value.empty()) state.FuzzySeparator = value;
}

// An unknown value keeps the choice.
void SetCharset(State& state, std::string_view line) { SetCharsetChoice(state, ValueOf(line)); }

struct KeyRule {
  std::string_view key;  // compared with the line's first characters, letter case ignored
  void (*apply)(State& state, std::string_view line);
};

// Tried in this order; the first key the line begins with takes it.
const KeyRule kKeyRules[] = {
    {"email", [](State& s, std::string_view l) { s.UserEmail = Trim(ValueOf(l)); }},
    {"width of t", [](State& s, std::string_view l) { s.DisplayWidth = LimitedValue(l, 10, 80); }},
    {"wrapp", [](State& s, std::string_view l) { s.WrapLines = OneOrMore(l); }},
    {"height of s",
     [](State& s, std::string_view l) {
       s.ScreenRows = LimitedValue(l, 10, 50);
       s.ScreenRowsChosen = true;
     }},
    {"print", SetPrinterPort},
    {"type", SetSourceType},
    {"fuzzy", SetFuzzySeparator},
    {"foregr", [](State& s, std::string_view l) { s.ForeColor = LimitedValue(l, 0, 15); }},
    {"backgr", [](State& s, std::string_view l) { s.BackColor = LimitedValue(l, 0, 15); }},
    {"invers", [](State& s, std::string_view l) { s.InvertVideo = LimitedValue(l, 0, 1); }},
    {"jumpt",
     [](State& s, std::string_view l) {
       s.JumpMode = OneOrMore(l) ? JumpMode::ListFirst : JumpMode::Off;
     }},
    {"from:/", [](State& s, std::string_view l) { s.ListShowsFrom = NotZero(l); }},
    {"suppress", [](State& s, std::string_view l) { s.IndexMinItems = LimitedValue(l, 0, 99); }},
    {"length", [](State& s, std::string_view l) { s.ReplyLineLength = LimitedValue(l, 8, 78); }},
    {"bracke", [](State& s, std::string_view l) { s.AddressBrackets = AboveZero(l); }},
    {"mailer", [](State& s, std::string_view l) { s.NetmailNames = AboveZero(l); }},
    {"header",
     [](State& s, std::string_view l) {
       s.ShowHeader = AboveZero(l) ? ShowHeader::All : ShowHeader::Summary;
     }},
    {"directory",
     [](State& s, std::string_view l) {
       s.DirColumnsMinusOne = static_cast<int>(std::clamp<int64_t>(RoundedValue(l) - 1, 0, 2));
     }},
    {"width buf",
     [](State& s, std::string_view l) { s.BufferWindowWidth = LimitedValue(l, 10, 40); }},
    // The value counts text rows; the window takes four rows more, within the screen rows
    // set by the lines read so far.
    {"height buf",
     [](State& s, std::string_view l) {
       s.BufferWindowHeight = std::min(LimitedValue(l, 10, 20) + 4, s.ScreenRows - 4);
     }},
    {"left bord",
     [](State& s, std::string_view l) { s.BufferWindowLeft = LimitedValue(l, 1, 41); }},
    {"charset", SetCharset},
};

// Comes after every key of the table; no key there begins like it.
constexpr std::string_view kListStart = "liststart";
constexpr std::string_view kListEnd = "listends";

// A text of the replacement list in its 8-character form: "(132" stands for the character
// 132. None when the text is empty or its code lies outside 0..255.
std::optional<std::string> ReplaceText(std::string_view text) {
  if (text.empty()) return std::nullopt;
  if (text.front() != '(') return FixedField(text, kReplaceTextWidth);
  int64_t code = RoundHalfEven(ReadNumber(text.substr(1)));
  if (code < 0 || code > 255) return std::nullopt;
  return FixedField(std::string(1, static_cast<char>(code)), kReplaceTextWidth);
}

}  // namespace

void ConfigurationReader::Apply(std::string_view line) {
  if (inList_)
    ApplyListLine(line);
  else
    ApplyKeyLine(line);
}

void ConfigurationReader::Finish() {
  if (inList_) EndList();
}

void ConfigurationReader::ApplyKeyLine(std::string_view line) {
  line = TrimLeft(line);
  if (line.empty() || line.front() == ';') return;
  for (const KeyRule& rule : kKeyRules) {
    if (StartsWithNoCase(line, rule.key)) {
      rule.apply(state_, line);
      return;
    }
  }
  if (StartsWithNoCase(line, kListStart)) StartList();
}

void ConfigurationReader::ApplyListLine(std::string_view line) {
  line = Trim(line);
  if (line.empty() || line.front() == ';') return;
  if (StartsWithNoCase(line, kListEnd)) {
    EndList();
    return;
  }
  size_t equals = line.find('=');
  if (equals == std::string_view::npos || equals == 0) return;
  std::optional<std::string> from = ReplaceText(TrimRight(line.substr(0, equals)));
  std::optional<std::string> to = ReplaceText(TrimLeft(line.substr(equals + 1)));
  if (!from || !to) return;
  pairs_.emplace_back(std::move(*from), std::move(*to));
  if (pairs_.size() == static_cast<size_t>(kMaxReplacements)) EndList();
}

void ConfigurationReader::StartList() {
  inList_ = true;
  pairs_.clear();
  state_.ReplaceCount = 0;
}

void ConfigurationReader::EndList() {
  inList_ = false;
  state_.ReplaceCount = static_cast<int>(pairs_.size());
  state_.ReplaceFrom.clear();
  state_.ReplaceTo.clear();
  if (pairs_.empty()) return;
  state_.ReplaceFrom.emplace_back();  // entries count from 1
  state_.ReplaceTo.emplace_back();
  for (auto& [from, to] : pairs_) {
    state_.ReplaceFrom.push_back(std::move(from));
    state_.ReplaceTo.push_back(std::move(to));
  }
  pairs_.clear();
}

}  // namespace tolvar

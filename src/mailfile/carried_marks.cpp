#include "mailfile/carried_marks.h"

#include <map>
#include <string_view>

#include "mailfile/index_format.h"
#include "mailfile/loaded_index.h"

namespace tolvar {
namespace {

// Line A from its date on, line B from its line count on: what the record says of the message.
constexpr size_t kLineAFields = 12;
constexpr size_t kLineBFields = 4;

std::string RecordKey(std::string_view bytes, int item) {
  const auto at = static_cast<size_t>(RecordOffset(item));
  return std::string(bytes.substr(at + kLineAFields, kIndexLineWidth - kLineAFields)) +
         std::string(bytes.substr(at + kIndexLineBytes + kLineBFields, kIndexLineWidth - kLineBFields));
}

// How many items of the index have each key.
std::map<std::string_view, int> KeyCounts(const std::vector<std::string>& keys) {
  std::map<std::string_view, int> counts;
  for (size_t item = 1; item < keys.size(); ++item) ++counts[keys[item]];
  return counts;
}

std::string_view HeadTaken(const LoadedIndex& index, int item) {
  const auto at = static_cast<size_t>(item);
  return at < index.heads.size() ? std::string_view(index.heads[at]) : std::string_view();
}

SoughtMessage SoughtIn(const State& s, const std::vector<std::string>& keys,
                       const std::map<std::string_view, int>& counts, int item) {
  SoughtMessage sought;
  if (item < 1 || static_cast<size_t>(item) >= keys.size()) return sought;
  const std::string& key = keys[static_cast<size_t>(item)];
  if (!key.empty() && counts.at(key) == 1) sought.key = key;
  sought.head = HeadTaken(s.IndexAsLoaded, item);
  sought.mark = s.ItemMark[static_cast<size_t>(item)];
  return sought;
}

// The items of the loaded index by their keys, to find several messages in one look.
class MessageFinder {
 public:
  explicit MessageFinder(const Program& program) : program_(program) {
    const std::vector<std::string> keys = MessageKeys(program.state.IndexAsLoaded);
    for (size_t item = 1; item < keys.size(); ++item)
      if (!keys[item].empty()) items_.emplace(keys[item], static_cast<int>(item));
  }

  std::optional<int> Find(const SoughtMessage& sought) const {
    if (sought.key.empty()) return std::nullopt;
    std::optional<int> found;
    const auto [first, end] = items_.equal_range(sought.key);
    for (auto candidate = first; candidate != end; ++candidate) {
      if (!BeginsWithHead(candidate->second, sought.head)) continue;
      if (found) return std::nullopt;
      found = candidate->second;
    }
    return found;
  }

 private:
  bool BeginsWithHead(int item, std::string_view head) const {
    if (head.empty()) return true;
    const std::optional<std::string> now = ReadItemHead(program_, item);
    return now && now->starts_with(head);
  }

  const Program& program_;
  std::multimap<std::string, int> items_;
};

}  // namespace

std::vector<std::string> MessageKeys(const LoadedIndex& index) {
  std::vector<std::string> keys(1);
  const std::string_view bytes = index.bytes;
  const auto recordsEnd = static_cast<size_t>(IndexLength(index.records));
  if (index.records < 1 || bytes.size() < recordsEnd) return keys;
  // A Maildir's index names its messages after the records, one a line.
  std::string_view names = bytes.substr(recordsEnd);
  const bool named = !names.empty();
  for (int item = 1; item <= index.records; ++item) {
    if (!named) {
      keys.push_back(RecordKey(bytes, item));
      continue;
    }
    const size_t end = names.find("\r\n");
    keys.emplace_back(end == std::string_view::npos ? std::string_view() : names.substr(0, end));
    names.remove_prefix(end == std::string_view::npos ? names.size() : end + 2);
  }
  return keys;
}

SoughtMessage MessageOf(const State& s, int item) {
  const std::vector<std::string> keys = MessageKeys(s.IndexAsLoaded);
  return SoughtIn(s, keys, KeyCounts(keys), item);
}

std::vector<SoughtMessage> MarksSetHere(const State& s) {
  const LoadedIndex& loaded = s.IndexAsLoaded;
  const std::vector<std::string> keys = MessageKeys(loaded);
  const std::map<std::string_view, int> counts = KeyCounts(keys);
  const int items = std::min({s.ItemCount, loaded.records, static_cast<int>(s.ItemMark.size()) - 1});
  std::vector<SoughtMessage> marks;
  for (int item = 1; item <= items; ++item) {
    const std::string_view code =
        std::string_view(loaded.bytes).substr(static_cast<size_t>(MarkCodeOffset(item)), 3);
    if (s.ItemMark[static_cast<size_t>(item)] == MarkOfCode(code).value_or(0)) continue;
    SoughtMessage sought = SoughtIn(s, keys, counts, item);
    if (s.Maildir.empty() && sought.head.empty()) sought.key.clear();
    marks.push_back(std::move(sought));
  }
  return marks;
}

std::optional<int> FindMessage(const Program& program, const SoughtMessage& sought) {
  return MessageFinder(program).Find(sought);
}

PlacedMarks PlaceCarriedMarks(Program& program) {
  State& s = program.state;
  const MessageFinder finder(program);
  PlacedMarks placed;
  for (SoughtMessage& sought : s.CarriedMarks) {
    const std::optional<int> item = finder.Find(sought);
    if (!item) {
      ++placed.lost;
      continue;
    }
    s.ItemMark[static_cast<size_t>(*item)] = sought.mark;
    std::vector<std::string>& heads = s.IndexAsLoaded.heads;
    heads.resize(std::max(heads.size(), static_cast<size_t>(*item) + 1));
    heads[static_cast<size_t>(*item)] = std::move(sought.head);
    ++placed.placed;
  }
  s.CarriedMarks.clear();
  return placed;
}

}  // namespace tolvar

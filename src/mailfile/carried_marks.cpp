/*
 * Carries marks from one loaded index to the next by recognising messages instead of trusting item
 * numbers. MarksSetHere has to run while the old index is still loaded, as it compares the marks
 * with that index's codes; PlaceCarriedMarks runs once the new one is loaded and looks up each
 * message through one MessageFinder. A message is known by its key and, where taken, its first
 * bytes. Doubt ends in no match, so that a mark is lost sooner than put on a wrong item.
 */
#include "mailfile/carried_marks.h"

#include <algorithm>
#include <map>
#include <string_view>

#include "mailfile/index_format.h"
#include "mailfile/loaded_index.h"

namespace tolvar {
namespace {

// The list of heads may be shorter than the items; an item past its end counts as one whose head
// was not taken.
std::string_view HeadTaken(const LoadedIndex& index, int item) {
  const auto at = static_cast<size_t>(item);
  return at < index.heads.size() ? std::string_view(index.heads[at]) : std::string_view();
}

// The items of the index by their keys.
std::multimap<std::string_view, int> ItemsByKey(const std::vector<std::string>& keys) {
  // The map holds views into `keys`, which must outlive it unchanged. Slot 0 is no item, and items
  // without a key are left out, so they are not found.
  std::multimap<std::string_view, int> items;
  for (size_t item = 1; item < keys.size(); ++item)
    if (!keys[item].empty()) items.emplace(keys[item], static_cast<int>(item));
  return items;
}

// No other item of its key may be taken for the item: each begins with other bytes.
bool ToldApart(const LoadedIndex& index, const std::multimap<std::string_view, int>& byKey,
               std::string_view key, int item) {
  const std::string_view head = HeadTaken(index, item);
  const auto [first, end] = byKey.equal_range(key);
  // An item alone with its key passes even without a head. Otherwise the test is one-sided, as
  // Find asks what begins with the sought head: of the heads "AB" and "ABC", the item of "ABC" is
  // told apart and that of "AB" is not.
  return std::all_of(first, end, [&](const auto& other) {
    if (other.second == item) return true;
    const std::string_view otherHead = HeadTaken(index, other.second);
    return !head.empty() && !otherHead.empty() && !otherHead.starts_with(head);
  });
}

SoughtMessage SoughtIn(const State& s, const std::vector<std::string>& keys,
                       const std::multimap<std::string_view, int>& byKey, int item) {
  SoughtMessage sought;
  if (item < 1 || static_cast<size_t>(item) >= keys.size()) return sought;
  const std::string& key = keys[static_cast<size_t>(item)];
  // Head and mark are filled in even when the key stays empty, so that PlaceCarriedMarks still
  // counts the mark, as lost.
  if (!key.empty() && ToldApart(s.IndexAsLoaded, byKey, key, item)) sought.key = key;
  sought.head = HeadTaken(s.IndexAsLoaded, item);
  sought.mark = s.ItemMark[static_cast<size_t>(item)];
  return sought;
}

// The items of the loaded index by their keys, to find several messages in one look.
class MessageFinder {
 public:
  explicit MessageFinder(const Program& program)
      : program_(program),
        keys_(MessageKeys(program.state.IndexAsLoaded)),
        items_(ItemsByKey(keys_)) {}

  std::optional<int> Find(const SoughtMessage& sought) const {
    if (sought.key.empty()) return std::nullopt;
    std::optional<int> found;
    const auto [first, end] = items_.equal_range(sought.key);
    for (auto candidate = first; candidate != end; ++candidate) {
      if (!BeginsWithHead(candidate->second, sought.head)) continue;
      // A second match makes the choice uncertain, so neither is taken.
      if (found) return std::nullopt;
      found = candidate->second;
    }
    return found;
  }

 private:
  bool BeginsWithHead(int item, std::string_view head) const {
    if (head.empty()) return true;
    // The first bytes are read anew for the item, not taken from the heads in memory; a failed
    // read is no match.
    const std::optional<std::string> now = ReadItemHead(program_, item);
    return now && now->starts_with(head);
  }

  const Program& program_;
  // Must stay declared before items_, whose views point into it, as members are built in this
  // order.
  const std::vector<std::string> keys_;
  const std::multimap<std::string_view, int> items_;
};

}  // namespace

SoughtMessage MessageOf(const State& s, int item) {
  const std::vector<std::string> keys = MessageKeys(s.IndexAsLoaded);
  return SoughtIn(s, keys, ItemsByKey(keys), item);
}

std::vector<SoughtMessage> MarksSetHere(const State& s) {
  const LoadedIndex& loaded = s.IndexAsLoaded;
  const std::vector<std::string> keys = MessageKeys(loaded);
  const std::multimap<std::string_view, int> byKey = ItemsByKey(keys);
  // Keeps every access below within its table. With 12 items and 10 records, items 11 and 12 are
  // not looked at, having no code to compare with.
  const int items =
      std::min({s.ItemCount, loaded.records, static_cast<int>(s.ItemMark.size()) - 1});
  std::vector<SoughtMessage> marks;
  for (int item = 1; item <= items; ++item) {
    const std::string_view code =
        std::string_view(loaded.bytes).substr(static_cast<size_t>(MarkCodeOffset(item)), 3);
    // An unknown code counts as no mark, so an item without a mark does not differ from it.
    if (s.ItemMark[static_cast<size_t>(item)] == MarkOfCode(code).value_or(ItemMark::None))
      continue;
    SoughtMessage sought = SoughtIn(s, keys, byKey, item);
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
  // Built once for all the marks, as it makes the keys of the whole index.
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
    // Grows the list but never shrinks it: with 3 heads and item 5 it becomes 6 long, the new
    // slots empty.
    heads.resize(std::max(heads.size(), static_cast<size_t>(*item) + 1));
    heads[static_cast<size_t>(*item)] = std::move(sought.head);
    ++placed.placed;
  }
  s.CarriedMarks.clear();
  return placed;
}

}  // namespace tolvar

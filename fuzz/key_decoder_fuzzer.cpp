// Any bytes from the terminal, read as curses reads them (known sequences become key codes,
// UTF-8 becomes characters), with raw key codes mixed in: the key reader turns them into keys
// without hanging, one input at least for each key, and an ESC never swallows a key code.
#include <map>
#include <optional>
#include <string>

#include "fuzz_check.h"
#include "platform/terminal_keys.h"

using namespace tolvar;

namespace {

// The sequences curses would know, as a table of its own.
class SequenceTable : public KeySequenceTable {
 public:
  int Defined(const std::string& bytes) override {
    auto found = codes_.lower_bound(bytes);
    if (found != codes_.end() && found->first == bytes) return found->second;
    return found != codes_.end() && found->first.starts_with(bytes) ? -1 : 0;
  }
  int Define(const std::string& bytes) override { return codes_[bytes] = nextCode_++; }
  std::optional<std::string> ExtendedKey(const char*) override { return std::nullopt; }

  // The code of the longest known sequence at the front of `bytes`, and its length.
  std::optional<std::pair<int, size_t>> Longest(std::string_view bytes) const {
    std::optional<std::pair<int, size_t>> best;
    for (const auto& [sequence, code] : codes_) {
      if (bytes.starts_with(sequence) && (!best || sequence.size() > best->second))
        best = {code, sequence.size()};
    }
    return best;
  }

 private:
  std::map<std::string, int, std::less<>> codes_;
  int nextCode_ = 0x1000;  // above every code curses gives its own keys
};

// One UTF-8 character at the front of `bytes` (a stray byte stands for itself), and its length.
std::pair<uint32_t, size_t> Utf8Character(std::string_view bytes) {
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(bytes[i]); };
  const uint8_t first = byte(0);
  const size_t length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
  if (length == 1 || length > bytes.size()) return {first, 1};
  uint32_t value = first & (0x3F >> (length - 1));
  for (size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return {first, 1};
    value = value << 6 | (byte(i) & 0x3F);
  }
  return {value, length};
}

// A byte 0xFF brings the next two bytes in as a raw key code.
std::vector<TerminalInput> InputsOf(std::string_view bytes, const SequenceTable& table) {
  std::vector<TerminalInput> inputs;
  while (!bytes.empty()) {
    if (static_cast<uint8_t>(bytes[0]) == 0xFF && bytes.size() >= 3) {
      inputs.push_back({true, static_cast<uint32_t>(static_cast<uint8_t>(bytes[1]) << 8 |
                                                    static_cast<uint8_t>(bytes[2]))});
      bytes.remove_prefix(3);
    } else if (auto known = table.Longest(bytes)) {
      inputs.push_back({true, static_cast<uint32_t>(known->first)});
      bytes.remove_prefix(known->second);
    } else {
      auto [value, length] = Utf8Character(bytes);
      inputs.push_back({false, value});
      bytes.remove_prefix(length);
    }
  }
  return inputs;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static SequenceTable table;
  static TerminalKeyDecoder plain(false), ctrlH(true);
  static const bool learned = (plain.Learn(table), ctrlH.Learn(table), true);
  (void)learned;

  const std::vector<TerminalInput> inputs =
      InputsOf(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1), table);
  const TerminalKeyDecoder& decoder = data[0] & 1 ? ctrlH : plain;
  size_t next = 0;
  TerminalKeyReader reader(decoder, [&](bool) -> std::optional<TerminalInput> {
    if (next == inputs.size()) return std::nullopt;
    return inputs[next++];
  });
  size_t events = 0;
  while (reader.Next(data[0] & 2)) {
    ++events;
    FUZZ_CHECK(events <= inputs.size());
  }
  FUZZ_CHECK(next == inputs.size());
  size_t keyCodes = 0;
  for (const TerminalInput& input : inputs)
    keyCodes += input.isKeyCode && decoder.FromKeyCode(static_cast<int>(input.value));
  FUZZ_CHECK(keyCodes <= events);
  return 0;
}

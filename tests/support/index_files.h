// Index file contents made for tests: a header line and records with chosen positions and
// mark codes, each line 80 characters and CR LF.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "mailfile/index_format.h"
#include "text/basic_text.h"

namespace tolvar::testing {

struct TestRecord {
  int64_t position;
  std::string code = "-.-";
};

inline std::string IndexLine(std::string_view text) { return FixedField(text, 80) + "\r\n"; }

inline std::string IndexText(std::string_view header, const std::vector<TestRecord>& records) {
  std::string text = IndexLine(header);
  RememberedHeaders headers;
  headers.subject = "Subject: item";
  int item = 0;
  for (const TestRecord& r : records) {
    std::string line1 = PositionField(r.position) + " " + r.code;
    line1 += RecordLine1(r.position, ItemMark::None, headers).substr(line1.size());
    text += IndexLine(line1) + IndexLine(RecordLine2(++item, 10, headers));
  }
  return text;
}

// Records at positions 1, 101, 201, ... with no marks.
inline std::vector<TestRecord> SpacedRecords(int count) {
  std::vector<TestRecord> records;
  for (int i = 0; i < count; ++i) records.push_back({1 + 100 * int64_t{i}});
  return records;
}

}  // namespace tolvar::testing

#include "settings/buffer_window_editor.h"

#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "program/frame.h"
#include "settings/number_question.h"
#include "text/basic_text.h"

namespace tolvar {
namespace {

constexpr int kFrameRows = 4;     // the window's rows beyond its text rows
constexpr int kFrameColumns = 2;  // the window's columns beyond its text columns

struct WindowGeometry {
  int rows;
  int columns;
  int left;
};

// One question: its text and the values it accepts besides 0, which keeps the value.
struct GeometryQuestion {
  std::string_view prompt;
  int low;
  int high;
  int WindowGeometry::*value;
};

// The rows question names 19 as its highest value and accepts 20.
constexpr GeometryQuestion kQuestions[] = {
    {"Enter Number of ROWS in BufferFile Window (range is 10 to 19): ", 10, 20,
     &WindowGeometry::rows},
    {"Enter Column WIDTH in BufferFile Window (range is 10 to 38): ", 10, 38,
     &WindowGeometry::columns},
    {"Enter leftmost Position of BufferFile Window (range 1 to 41): ", 1, 41,
     &WindowGeometry::left},
};

// Shows the geometry and waits for a key.
Key ShowGeometry(Program& program, const WindowGeometry& window) {
  ShowBar(program, program.state.ScreenRows,
          "BufferWindow: -Rows: " + std::to_string(window.rows) +
              "  -Colums: " + std::to_string(window.columns) +
              "  -LeftPos: " + std::to_string(window.left) + "  Change:[any key]  ok:[ESC]");
  return program.console.WaitKey();
}

void Ask(Program& program, const GeometryQuestion& question, WindowGeometry& window) {
  int& value = window.*question.value;
  AskNumber(program, "[now: " + PrintedNumber(value) + "] ", question.prompt, [&](int64_t answer) {
    if (answer == 0) return true;
    if (answer < question.low || answer > question.high) return false;
    value = static_cast<int>(answer);
    return true;
  });
}

// Asks the three questions, with the geometry and a key between them.
void AskAll(Program& program, WindowGeometry& window) {
  for (size_t step = 0; step < std::size(kQuestions); ++step) {
    if (step > 0) ShowGeometry(program, window);  // any key goes on
    Ask(program, kQuestions[step], window);
  }
  LeftPosition corrected = CorrectedLeft(window.columns, window.left);
  window.left = corrected.left;
  for (int i = 0; i < corrected.corrections; ++i) program.ErrorBeep();
}

bool EndsEditor(Key key) { return key == keys::Esc || key == keys::Enter; }

}  // namespace

LeftPosition CorrectedLeft(int columns, int left) {
  LeftPosition position{left, 0};
  if (columns + position.left + kFrameColumns > kScreenColumns) {
    position.left = kScreenColumns - kFrameColumns - columns;
    ++position.corrections;
  }
  if (position.left < 1) {
    position.left = 1;
    ++position.corrections;
  }
  return position;
}

void BufferWindowEditor(Program& program) {
  State& s = program.state;
  WindowGeometry window{s.BufferWindowHeight - kFrameRows, s.BufferWindowWidth - kFrameColumns,
                        s.BufferWindowLeft};
  if (!EndsEditor(ShowGeometry(program, window))) {
    AskAll(program, window);
    // Once asked, only ESC or ENTER end; any other key shows the values again.
    while (!EndsEditor(ShowGeometry(program, window))) {
    }
  }
  s.BufferWindowHeight = window.rows + kFrameRows;
  s.BufferWindowWidth = window.columns + kFrameColumns;
  s.BufferWindowLeft = window.left;
}

}  // namespace tolvar

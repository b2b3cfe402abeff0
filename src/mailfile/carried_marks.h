// Finding the messages of the loaded index again in the index another copy of the program
// made of the Mailfile meanwhile, so that the marks set here go to the very items they were
// set on, and never to another message.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "program/program.h"

namespace tolvar {

// Item `item` of the loaded index as it is sought in another: its key (MessageKeys; none when
// another item of the index has it and its first bytes do not tell the two apart) and its
// first bytes, when they were taken.
SoughtMessage MessageOf(const State& s, int item);

// The marks set here since the index was loaded or last written (those that differ from its
// codes), each with its message. An item of a Mailfile whose first bytes were not taken cannot
// be told from a message of the same record that took its place: its key is empty.
std::vector<SoughtMessage> MarksSetHere(const State& s);

// The item of the loaded index that is the sought message: the only one of its key whose
// first bytes begin with its head; none when no item or more than one is.
std::optional<int> FindMessage(const Program& program, const SoughtMessage& sought);

struct PlacedMarks {
  int placed = 0;
  int lost = 0;
};
// Each of CarriedMarks set on the item FindMessage finds for it (its first bytes kept for that
// item), the others counted lost; CarriedMarks is empty afterwards.
PlacedMarks PlaceCarriedMarks(Program& program);

}  // namespace tolvar

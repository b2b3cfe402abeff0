// Reply mail files for the outside mailer, and the quotation appended to them.
#pragma once

#include "program/program.h"

namespace tolvar {

// ReplyOpen 0: asks which mailer's names to use and creates the reply file; on return
// ReplyOpen 1 with OutputFile and ReplyNumber naming it, or ReplyOpen 0 when the user
// declined or the file could not be written. ReplyOpen 1: appends the marked lines (or,
// after a question, the item from its header summary on) to OutputFile as quoted reply
// lines; CopyMode None when they were appended, the marks kept when the append failed.
void MakeReply(Program& program);

}  // namespace tolvar

#pragma once
// The grid of a structured program, laid out by the insertion rules of the block grid: begin and
// end first, then every block inserted after the block it follows, the blocks of each list from
// its last to its first, each branch's paths and each loop's body right after the branch or loop
// itself. So the grid is always one that inserting those blocks into the trainer's grid makes.

#include "trainer/base/message_sink.h"
#include "trainer/scheme/scheme_grid.h"
#include "trainer/statements/scheme_program.h"

#include <optional>

// The grid, or nothing when the rules refuse an insertion at the limits of the grid: their
// message has then been shown. A loop is laid out by the kind its text begins with.
std::optional<SchemeGrid> LayOutProgram(const SchemeProgram& program, MessageSink& sink);

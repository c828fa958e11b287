// Where the game's content (scenes, pictures, sounds, settings) is read from.
#pragma once

#include <string>

#include "app/options.h"

namespace tobira {

// --content DIR, else $TOBIRA_CONTENT, else the first of these that holds scenes:
//   PROGRAM/../share/games/tobira  an install under any prefix (and a copy of one)
//   PROGRAM/content                a folder holding the program and its content side by side
//   the source folder this build was made from, while it is there
// where PROGRAM is the folder of the running program. When none does, the source folder,
// so that the error that follows names where content was expected.
std::string ContentDir(const Options& options);

// The folder of the running program (from /proc/self/exe); empty when it cannot be told.
std::string ProgramDir();

}  // namespace tobira

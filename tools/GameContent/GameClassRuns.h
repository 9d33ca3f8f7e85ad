#pragma once
// Which of the game's classes ran when the replays played, beside what the data and its code reach.
// The player notes the classes that ran when NORVO_RAN_CLASSES names a file (one line a class:
// "woke Namespace.Class" for a class one of whose instances woke, "performed Namespace.Class" for a move
// that was called); each replay writes its own file, under "fresh" for the replays of a fresh start and
// under "saves" for those that start from a prepared save. A move (a class derived from the list's
// "moves" class) runs only when it performs: pooled moves wake when the pool is filled, played or not.
//
// The report's first line is "ran in the chapter N1, in prepared saves N2, named by data N3 of M": N1
// classes ran in a replay of a fresh start, N2 more only in replays from prepared saves, N3 more are
// reached by the data or its code (GameClassReach.h) without running in any replay; M is every counted
// class. The classes of the last two groups are listed with the first replay that ran them, or with how
// the data reaches them. A class the list leaves out that ran is a stale list line.
#include <map>
#include <string>
#include <vector>

struct GameClassReachReport;

// What the replays of one group noted, per class (qualified name): the first replay (its file's name, in
// name order) in which an instance woke, and the first in which it performed.
struct GameClassNotes
{
    std::map<std::string, std::string> woke;
    std::map<std::string, std::string> performed;
};
struct GameClassRuns
{
    GameClassNotes fresh;
    GameClassNotes saves;
};

// Reads the "fresh" and "saves" folders under folder. False with `error` when either is missing or empty,
// or a line is none of the two kinds.
bool ReadGameClassRuns(const std::string& folder, GameClassRuns& runs, std::string& error);
// Appends the runs' figures and lists to report.text and their stale lines to report.stale.
void ReportGameClassRuns(const GameClassRuns& runs, GameClassReachReport& report);

#pragma once
// How much of the game's code the chapter's data reaches: of the game's classes a scene can name (its
// script components and data assets, Namespace.Class), those no scene, prefab, table or level-up of the
// built data names. The data tool runs it after the chapter's scenes are built (--reach) and prints the
// report; the figure is information, never a failure.
//
// A class the data does not name is reached through the code of the classes it does: the base of a
// reached class (its code runs in the derived one), and a class that reached code makes at run time
// (added as a component or made as an asset, by type or through a helper that adds the type it is
// handed; a plain class it makes with new runs its code too). The data tool reads both from the compiled
// assembly; a class only looked up (GetComponent, typeof in a comparison) is not made by it.
//
// The list file beside the check says, one class a line, why a class is left out or how it is reached
// without being named ('#' starts a comment line):
//   covers <namespace>...                 the top namespaces whose classes are counted
//   moves <Namespace.Class>               the base of the game's moves (read by the runs' count)
//   <Class> unused <why>                  nothing of the game uses it
//   <Class> platform <why>                only another platform reaches it
//   <Class> made-by <Creator> <why>       code of <Creator> makes it in a way the assembly does not show
//                                         (a type kept in a table): it counts as reached when <Creator>
//                                         is; a line whose creator nothing reaches, or whose class is
//                                         reached without it, no longer holds
//   <Class> used-by <Caller> <why>        a behaviour the game uses only through its static members:
//                                         it counts as reached when <Caller> is and the code of <Caller>
//                                         calls one of them; otherwise the line no longer holds
// <Class> (and <Creator>) is the class's own name, or Namespace.Class where two classes share it.
#include <map>
#include <set>
#include <string>
#include <vector>

struct GameClassReachReport
{
    int reached = 0;
    int total = 0;
    // "reached N of M game classes", the classes reached through code with how, then the classes not
    // reached and the ones the list leaves out.
    std::string text;
    // Lines of the list that no longer hold: a listed class that is not a game class, one the data or
    // the code reaches although the list leaves it out or says who makes it, or a creator nothing
    // reaches. Printed in the text as "stale list line".
    std::vector<std::string> stale;
    // Every counted class, in the assembly's order.
    std::vector<std::string> counted;
    // Each counted class the data or its code reaches, with how ("named by the data", "made by ...").
    std::map<std::string, std::string> how;
    // Each counted class the list leaves out, with its kind and the list line ("unused", origin:line).
    std::map<std::string, std::pair<std::string, std::string>> leftOut;
    // The base of the game's moves, from the list's "moves" line: a move counts as run only when it performs.
    std::string moves;
    // The base class of every class of the assembly that has one there.
    std::map<std::string, std::string> bases;
};

// What the game's compiled code says of its classes (qualified names, any class of the assembly, plain
// and abstract ones too): each class's base in the assembly, the classes each class's code makes, and
// those whose static methods each class's code calls.
struct GameClassCode
{
    // Each class's base class, when that is of the assembly too.
    std::map<std::string, std::string> bases;
    // The classes of the assembly each class's code makes, itself left out.
    std::map<std::string, std::set<std::string>> makes;
    // The classes of the assembly whose static methods each class's own code calls, itself left out.
    std::map<std::string, std::set<std::string>> statics;
};

// classes: qualified names of every countable class; named: the qualified names the built data names.
// False with `error` (origin and line) for a list line that cannot be read.
bool CheckGameClassReach(const std::vector<std::string>& classes, const std::set<std::string>& named,
                         const GameClassCode& code, const std::string& listText, const std::string& listOrigin,
                         GameClassReachReport& report, std::string& error);

#pragma once
// How much of the game's code the chapter's data reaches: of the game's classes a scene can name (its
// script components and data assets, Namespace.Class), those no scene, prefab, table or level-up of the
// built data names. The data tool runs it after the chapter's scenes are built (--reach) and prints the
// report; the figure is information, never a failure.
//
// The list file beside the check says, one class a line, why a class is left out or how it is reached
// without being named ('#' starts a comment line):
//   covers <namespace>...                 the top namespaces whose classes are counted
//   <Class> unused <why>                  nothing of the game uses it
//   <Class> platform <why>                only another platform reaches it
//   <Class> made-by <Creator> <why>       code of <Creator> makes it at run time: it counts as reached
//                                         when <Creator> is (named, or made by a reached class)
// <Class> (and <Creator>) is the class's own name, or Namespace.Class where two classes share it.
#include <set>
#include <string>
#include <vector>

struct GameClassReachReport
{
    int reached = 0;
    int total = 0;
    // "reached N of M game classes", then the classes not reached and the ones the list leaves out.
    std::string text;
    // Lines of the list that no longer hold: a listed class that is not a game class, or one the data
    // names although the list says it is left out. Printed in the text as "stale list line".
    std::vector<std::string> stale;
};

// classes: qualified names of every countable class; named: the qualified names the built data names.
// False with `error` (origin and line) for a list line that cannot be read.
bool CheckGameClassReach(const std::vector<std::string>& classes, const std::set<std::string>& named,
                         const std::string& listText, const std::string& listOrigin, GameClassReachReport& report,
                         std::string& error);

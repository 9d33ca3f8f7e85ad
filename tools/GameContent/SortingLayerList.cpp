/*
 * Reads the layer list in one pass: each line loses its comment and outer blanks, is checked
 * against the names already seen, then gets its id and joins the result in file order. A failure
 * leaves the entries read so far in the caller's vector.
 */
#include "tools/GameContent/SortingLayerList.h"

#include <set>
#include <sstream>

#include "Runtime/Foundation/Log/Format.h"

bool ParseSortingLayerList(const std::string& text, const std::string& fileName, std::vector<SortingLayerEntry>& layers,
                           std::string& error)
{
    layers.clear();
    std::set<std::string> seen;
    std::istringstream lines(text);
    std::string line;
    bool hasDefault = false;
    uint32_t nextID = 1;
    for (int number = 1; std::getline(lines, line); ++number)
    {
        const size_t comment = line.find('#');
        if (comment != std::string::npos)
            line.erase(comment);
        const size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos)
            continue;
        line = line.substr(first, line.find_last_not_of(" \t\r") + 1 - first);
        // Compared after trimming, so "Back" and " Back # far" clash, while names that differ in
        // case do not.
        if (!seen.insert(line).second)
        {
            error = Format("%s:%d: the layer \"%s\" is listed twice", fileName.c_str(), number, line.c_str());
            return false;
        }
        SortingLayerEntry entry;
        entry.name = line;
        // Default keeps its place in the list but uses up no number: Back, Default, Front get the
        // ids 1, 0, 2.
        if (line == "Default")
        {
            hasDefault = true;
            entry.userID = entry.uniqueID = 0;
        }
        else
            entry.userID = entry.uniqueID = nextID++;
        layers.push_back(entry);
    }
    if (!hasDefault)
    {
        error = Format("%s: no \"Default\" layer: a renderer that names no layer has none to be drawn on",
                       fileName.c_str());
        return false;
    }
    return true;
}

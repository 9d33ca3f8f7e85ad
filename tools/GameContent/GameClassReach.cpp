#include "tools/GameContent/GameClassReach.h"

#include <map>
#include <sstream>
#include <utility>

namespace
{
struct ListEntry
{
    std::string kind; // "unused", "platform" or "made-by"
    std::string creator;
    std::string reason;
    int line = 0;
};

std::string ShortName(const std::string& qualified)
{
    const size_t dot = qualified.rfind('.');
    return dot == std::string::npos ? qualified : qualified.substr(dot + 1);
}

std::string TopNamespace(const std::string& qualified)
{
    const size_t dot = qualified.find('.');
    return dot == std::string::npos ? std::string() : qualified.substr(0, dot);
}

std::string RestOfLine(std::istringstream& words)
{
    std::string rest;
    std::getline(words, rest);
    const size_t first = rest.find_first_not_of(" \t");
    return first == std::string::npos ? std::string() : rest.substr(first);
}
} // namespace

bool CheckGameClassReach(const std::vector<std::string>& classes, const std::set<std::string>& named,
                         const std::string& listText, const std::string& listOrigin, GameClassReachReport& report,
                         std::string& error)
{
    report = GameClassReachReport();
    std::set<std::string> covers;
    std::multimap<std::string, ListEntry> entries; // by short class name
    std::istringstream lines(listText);
    std::string text;
    for (int number = 1; std::getline(lines, text); ++number)
    {
        std::istringstream words(text);
        std::string first;
        if (!(words >> first) || first[0] == '#')
            continue;
        const std::string where = listOrigin + ":" + std::to_string(number) + ": ";
        if (first == "covers")
        {
            for (std::string name; words >> name;)
                covers.insert(name);
            continue;
        }
        ListEntry entry;
        entry.line = number;
        words >> entry.kind;
        if (entry.kind == "made-by" && !(words >> entry.creator))
            return (error = where + "'made-by' needs the class that makes " + first), false;
        entry.reason = RestOfLine(words);
        if (entry.kind != "unused" && entry.kind != "platform" && entry.kind != "made-by")
            return (error = where + "'" + entry.kind + "' is none of unused, platform, made-by"), false;
        if (entry.kind != "made-by" && entry.reason.empty())
            return (error = where + first + " needs the reason it is left out"), false;
        entries.emplace(first, entry);
    }
    if (covers.empty())
        return (error = listOrigin + ": no 'covers' line names the namespaces counted"), false;

    // Every class of the assembly by its own name, so that creators outside the covered namespaces count.
    std::multimap<std::string, std::string> byShortName;
    std::set<std::string> known(classes.begin(), classes.end());
    std::vector<std::string> counted;
    for (const std::string& qualified : classes)
    {
        byShortName.emplace(ShortName(qualified), qualified);
        if (covers.count(TopNamespace(qualified)))
            counted.push_back(qualified);
    }
    // A list name is a class's own name, or Namespace.Class where two classes share it.
    auto resolve = [&](const std::string& name, std::string& qualified)
    {
        if (name.find('.') != std::string::npos)
            return known.count(qualified = name) ? std::string() : name + " line names no class of the game";
        const size_t count = byShortName.count(name);
        if (count == 1)
            qualified = byShortName.find(name)->second;
        return count == 0   ? name + " line names no class of the game"
               : count == 1 ? std::string()
                            : name + " names " + std::to_string(count) + " classes: write its namespace before it";
    };
    std::multimap<std::string, ListEntry> resolved; // by qualified class name, creators qualified too
    for (const auto& entry : entries)
    {
        std::string qualified, creator;
        std::string problem = resolve(entry.first, qualified);
        if (problem.empty() && !entry.second.creator.empty())
            problem = resolve(entry.second.creator, creator);
        if (!problem.empty())
        {
            report.stale.push_back(listOrigin + ":" + std::to_string(entry.second.line) + ": " + problem);
            continue;
        }
        ListEntry kept = entry.second;
        kept.creator = creator;
        resolved.emplace(qualified, kept);
    }

    // Named classes, then those a reached class makes, until no more join.
    std::set<std::string> reached;
    for (const std::string& qualified : classes)
        if (named.count(qualified))
            reached.insert(qualified);
    for (bool grew = true; grew;)
    {
        grew = false;
        for (const auto& entry : resolved)
            if (entry.second.kind == "made-by" && reached.count(entry.second.creator) &&
                reached.insert(entry.first).second)
                grew = true;
    }

    std::ostringstream notReached, leftOut;
    int notReachedCount = 0, leftOutCount = 0;
    for (const std::string& qualified : counted)
    {
        const ListEntry* reason = nullptr;
        for (auto entry = resolved.lower_bound(qualified); entry != resolved.upper_bound(qualified); ++entry)
            if (entry->second.kind != "made-by")
                reason = &entry->second;
        if (reached.count(qualified))
        {
            ++report.reached;
            if (reason)
                report.stale.push_back(listOrigin + ":" + std::to_string(reason->line) + ": " + qualified +
                                       " is listed as " + reason->kind + " but the data reaches it");
        }
        else if (reason)
        {
            ++leftOutCount;
            leftOut << "  " << qualified << ": " << reason->kind << ", " << reason->reason << "\n";
        }
        else
        {
            ++notReachedCount;
            notReached << "  " << qualified << "\n";
        }
    }
    report.total = static_cast<int>(counted.size());
    std::ostringstream out;
    out << "reached " << report.reached << " of " << report.total << " game classes";
    if (report.total > 0)
        out << " (" << (report.reached * 100 / report.total) << " %)";
    out << "\n";
    out << "not reached, no scene, prefab, table or level-up names them (" << notReachedCount << "):\n"
        << notReached.str();
    out << "left out, with the reason (" << leftOutCount << "):\n" << leftOut.str();
    for (const std::string& line : report.stale)
        out << "stale list line: " << line << "\n";
    report.text = out.str();
    return true;
}

/*
 * Works out which game classes a play can reach and checks a hand-written list of exceptions
 * against the result. The list is parsed first and its names are resolved to qualified ones. Reach
 * then spreads from the classes the data names to their bases and to what their code makes, until
 * nothing new turns up. Only after that may made-by and used-by lines add classes, so a line the
 * code makes needless can be told apart. Malformed lines end the check with an error, while lines
 * that parse but do not hold are collected as stale and the report is still written.
 */
#include "tools/GameContent/GameClassReach.h"

#include <deque>
#include <map>
#include <sstream>
#include <utility>

namespace
{
// One parsed line about a class. `creator` is filled for made-by and used-by only; `reason` is
// required for unused and platform and optional for the other two.
struct ListEntry
{
    std::string kind; // "unused", "platform", "made-by" or "used-by"
    std::string creator;
    std::string reason;
    int line = 0;
};

// "A.B.C" gives "C"; a name without a dot is returned whole.
std::string ShortName(const std::string& qualified)
{
    const size_t dot = qualified.rfind('.');
    return dot == std::string::npos ? qualified : qualified.substr(dot + 1);
}

// "A.B.C" gives "A". A name without a dot gives an empty string, which no covers line can hold, so
// such a class is never counted.
std::string TopNamespace(const std::string& qualified)
{
    const size_t dot = qualified.find('.');
    return dot == std::string::npos ? std::string() : qualified.substr(0, dot);
}

// Takes what the caller's earlier reads left on the line, without its leading blanks; a line with
// nothing more gives an empty string.
std::string RestOfLine(std::istringstream& words)
{
    std::string rest;
    std::getline(words, rest);
    const size_t first = rest.find_first_not_of(" \t");
    return first == std::string::npos ? std::string() : rest.substr(first);
}
} // namespace

bool CheckGameClassReach(const std::vector<std::string>& classes, const std::set<std::string>& named,
                         const GameClassCode& code, const std::string& listText, const std::string& listOrigin,
                         GameClassReachReport& report, std::string& error)
{
    // Clears what an earlier call left. When false is returned, `error` is set and the report may
    // be partly filled.
    report = GameClassReachReport();
    std::set<std::string> covers;
    std::multimap<std::string, ListEntry> entries; // by short class name
    std::istringstream lines(listText);
    std::string text;
    for (int number = 1; std::getline(lines, text); ++number)
    {
        std::istringstream words(text);
        std::string first;
        // Blank lines and # lines are skipped but still numbered, so messages point at the right
        // line of the list.
        if (!(words >> first) || first[0] == '#')
            continue;
        const std::string where = listOrigin + ":" + std::to_string(number) + ": ";
        if (first == "covers")
        {
            for (std::string name; words >> name;)
                covers.insert(name);
            continue;
        }
        if (first == "moves")
        {
            if (!(words >> report.moves))
                return (error = where + "'moves' needs the base class of the game's moves"), false;
            continue;
        }
        ListEntry entry;
        entry.line = number;
        // A line holding only a class name leaves the kind empty, passes the two creator checks
        // and is refused by the check of the kind below.
        words >> entry.kind;
        if (entry.kind == "made-by" && !(words >> entry.creator))
            return (error = where + "'made-by' needs the class that makes " + first), false;
        if (entry.kind == "used-by" && !(words >> entry.creator))
            return (error = where + "'used-by' needs the class that calls " + first), false;
        entry.reason = RestOfLine(words);
        if (entry.kind != "unused" && entry.kind != "platform" && entry.kind != "made-by" && entry.kind != "used-by")
            return (error = where + "'" + entry.kind + "' is none of unused, platform, made-by, used-by"), false;
        if ((entry.kind == "unused" || entry.kind == "platform") && entry.reason.empty())
            return (error = where + first + " needs the reason it is left out"), false;
        // A class may have several lines, such as two made-by lines with different creators.
        entries.emplace(first, entry);
    }
    if (covers.empty())
        return (error = listOrigin + ": no 'covers' line names the namespaces counted"), false;

    // Every class of the assembly by its own name, so that creators outside the covered namespaces count.
    std::multimap<std::string, std::string> byShortName;
    // `known` answers for full names and byShortName for short ones. Both hold the whole assembly,
    // while `counted` keeps only the covered namespaces.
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
        // The returned text is the problem, empty on success. A name with a dot must match in
        // full; a short one must belong to exactly one class, so 0 or 2 matches are both refused.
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
            // A name that does not resolve drops only its own line: later passes work from
            // `resolved` and do not see it.
            report.stale.push_back(listOrigin + ":" + std::to_string(entry.second.line) + ": " + problem);
            continue;
        }
        ListEntry kept = entry.second;
        kept.creator = creator;
        resolved.emplace(qualified, kept);
    }

    // How a class not named by the data is reached: the class it is the base of, or the class that makes
    // it (through code, or through a made-by line of the list).
    struct Way
    {
        // Null means the data itself names the class, which is where each chain of ways ends.
        const char* kind = nullptr;
        std::string from;
    };
    std::map<std::string, Way> reached; // every class whose code runs, plain and abstract ones too
    std::deque<std::string> pending;    // first in, first out: each class is told by its shortest way
    auto reach = [&](const std::string& qualified, const char* kind, const std::string& from)
    {
        Way way;
        way.kind = kind;
        way.from = from;
        // Only the first way to a class is kept and queued. This also ends cycles: when A makes B
        // and B makes A, the second arrival at A adds nothing.
        if (reached.emplace(qualified, way).second)
            pending.push_back(qualified);
    };
    // A reached class's base runs its code in it, and what its code makes runs too.
    auto spread = [&]()
    {
        // If the data names A, A makes B, and C is the base of B, then B is recorded as "made by
        // A" and C as "base of B".
        while (!pending.empty())
        {
            const std::string qualified = pending.front();
            pending.pop_front();
            const auto base = code.bases.find(qualified);
            if (base != code.bases.end())
                reach(base->second, "base of", qualified);
            const auto made = code.makes.find(qualified);
            if (made != code.makes.end())
                for (const std::string& product : made->second)
                    reach(product, "made by", qualified);
        }
    };
    // All named classes go in before anything spreads, so one that another class also makes still
    // counts as named by the data. Names that are not in `classes` are passed over.
    for (const std::string& qualified : classes)
        if (named.count(qualified))
            reach(qualified, nullptr, std::string());
    spread();
    // A made-by or used-by line is for what the code does not show: one whose class is reached without it
    // says nothing, one whose creator nothing reaches claims what no play does, and a used-by line holds
    // only where the caller's code calls the class's static members.
    auto lineOf = [&](const ListEntry& entry) { return listOrigin + ":" + std::to_string(entry.line) + ": "; };
    auto calls = [&](const std::string& caller, const std::string& callee)
    {
        const auto called = code.statics.find(caller);
        return called != code.statics.end() && called->second.count(callee) != 0;
    };
    auto byLine = [](const ListEntry& entry) { return entry.kind == "made-by" || entry.kind == "used-by"; };
    auto listedAs = [](const ListEntry& entry)
    { return std::string(entry.kind == "made-by" ? "made by " : "used by ") + entry.creator; };
    // Holds the lines already reported, by number, so that each is reported once and none of them
    // adds reach below. This pass must come before the loop that applies the lines, as afterwards
    // every line that did its work would look needless.
    std::set<int> unneeded;
    for (const auto& entry : resolved)
        if (byLine(entry.second) && reached.count(entry.first) && unneeded.insert(entry.second.line).second)
            report.stale.push_back(lineOf(entry.second) + entry.first + " is listed as " + listedAs(entry.second) +
                                   " but is reached without the line");
    for (const auto& entry : resolved)
        if (entry.second.kind == "used-by" && !calls(entry.second.creator, entry.first) &&
            unneeded.insert(entry.second.line).second)
            report.stale.push_back(lineOf(entry.second) + entry.first + " is listed as " + listedAs(entry.second) +
                                   " but that code calls none of its static members");
    // Repeated because a line may wait for another. With Z reached, "X made-by Y" and "Y made-by
    // Z": the first pass meets X before Y is reached and adds only Y, the second adds X, and the
    // third adds nothing and ends the loop.
    for (bool grew = true; grew;)
    {
        grew = false;
        for (const auto& entry : resolved)
            if (byLine(entry.second) && !unneeded.count(entry.second.line) && reached.count(entry.second.creator) &&
                !reached.count(entry.first))
            {
                reach(entry.first, entry.second.kind == "made-by" ? "listed as made by" : "listed as used by",
                      entry.second.creator);
                spread();
                grew = true;
            }
    }
    // Checked only once the lines can add no more, since a creator may itself be reached through
    // another line.
    for (const auto& entry : resolved)
        if (byLine(entry.second) && !reached.count(entry.second.creator) && !unneeded.count(entry.second.line))
            report.stale.push_back(lineOf(entry.second) + entry.first + " is listed as " + listedAs(entry.second) +
                                   ", which nothing reaches");

    std::set<std::string> countedSet(counted.begin(), counted.end());
    // "made by Battle.Phase, made by Battle.Controller": the way on through plain classes the count leaves out.
    auto describe = [&](const std::string& qualified)
    {
        std::string text;
        std::set<std::string> seen;
        // Follows the ways back from the class and stops at a counted class, which has its own
        // line in the report, or at one the data names. If P is not counted and D is, a class made
        // by P, itself made by D, reads "made by P, made by D". `seen` guards against going round
        // in a circle.
        for (std::string at = qualified; seen.insert(at).second;)
        {
            const Way& way = reached.at(at);
            if (!way.kind)
                break;
            text += (text.empty() ? "" : ", ") + std::string(way.kind) + " " + way.from;
            if (countedSet.count(way.from) || !reached.count(way.from))
                break;
            at = way.from;
        }
        return text;
    };

    std::ostringstream throughCode;
    int throughCodeCount = 0;
    for (const std::string& qualified : counted)
        if (reached.count(qualified) && reached.at(qualified).kind)
        {
            ++throughCodeCount;
            throughCode << "  " << qualified << ": " << describe(qualified) << "\n";
        }

    std::ostringstream notReached, leftOut;
    int notReachedCount = 0, leftOutCount = 0;
    for (const std::string& qualified : counted)
    {
        const ListEntry* reason = nullptr;
        // Of several unused or platform lines for one class, the last one is used.
        for (auto entry = resolved.lower_bound(qualified); entry != resolved.upper_bound(qualified); ++entry)
            if (entry->second.kind == "unused" || entry->second.kind == "platform")
                reason = &entry->second;
        if (reached.count(qualified))
        {
            ++report.reached;
            report.how[qualified] = reached.at(qualified).kind ? describe(qualified) : "named by the data";
            // A reason for leaving a class out no longer holds once the class is reached, so the
            // line turns stale and the class counts as reached.
            if (reason)
                report.stale.push_back(
                    lineOf(*reason) + qualified + " is listed as " + reason->kind + " but " +
                    (reached.at(qualified).kind ? "is " + describe(qualified) : std::string("the data names it")));
        }
        else if (reason)
        {
            // Keeps the kind together with the list position, so the caller can point back to the
            // line.
            report.leftOut[qualified] = std::make_pair(reason->kind, lineOf(*reason));
            ++leftOutCount;
            leftOut << "  " << qualified << ": " << reason->kind << ", " << reason->reason << "\n";
        }
        else
        {
            ++notReachedCount;
            notReached << "  " << qualified << "\n";
        }
    }
    // Each counted class went into exactly one of reached, left out and not reached, so the three
    // add up to this total.
    report.total = static_cast<int>(counted.size());
    report.bases = code.bases;
    report.counted = counted;
    std::ostringstream out;
    out << "reached " << report.reached << " of " << report.total << " game classes";
    // Skipped for a total of 0, which would divide by zero. The division rounds down: 2 of 3 gives
    // 66 %. Classes left out stay in the total and lower the share.
    if (report.total > 0)
        out << " (" << (report.reached * 100 / report.total) << " %)";
    out << "\n";
    out << "reached through the code of reached classes, not named by the data (" << throughCodeCount << "):\n"
        << throughCode.str();
    out << "not reached, no scene, prefab, table or level-up names them (" << notReachedCount << "):\n"
        << notReached.str();
    out << "left out, with the reason (" << leftOutCount << "):\n" << leftOut.str();
    // Stale lines do not make the call fail; a caller that wants to refuse them has to look at
    // report.stale.
    for (const std::string& line : report.stale)
        out << "stale list line: " << line << "\n";
    report.text = out.str();
    return true;
}

/*
 * Reads the notes that replays left and adds run figures to a reach report that already holds its
 * counted classes, bases and list lines. RanClasses widens the notes of each group to base
 * classes. ReportGameClassRuns then puts a counted class in the first group that fits: fresh
 * replays, prepared saves, or reached without running. A class that fits none is left out of the
 * three figures, so their sum can be below the total.
 */
#include "tools/GameContent/GameClassRuns.h"

#include "tools/GameContent/GameClassReach.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace
{
// A folder that cannot be opened yields no entries, so a missing and an empty folder end in the
// same error. Notes from several files merge into the two maps, where emplace keeps the replay
// that was stored first.
bool ReadGroup(const std::filesystem::path& folder, GameClassNotes& notes, std::string& error)
{
    std::error_code failed;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, failed))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    if (failed || files.empty())
        return (error = folder.string() + ": no replay noted the classes that ran"), false;
    // Directory order is unspecified. Sorting makes the first replay kept for a class the first by
    // name, the same on every machine.
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files)
    {
        std::ifstream in(file);
        const std::string replay = file.stem().string();
        std::string line;
        for (int number = 1; std::getline(in, line); ++number)
        {
            std::istringstream words(line);
            std::string kind, name;
            // Blank lines are skipped but still counted, so the number in an error matches the
            // file.
            if (!(words >> kind))
                continue;
            if (!(words >> name) || (kind != "woke" && kind != "performed"))
                return (error =
                            file.string() + ":" + std::to_string(number) + ": not 'woke' or 'performed' and a class"),
                       false;
            (kind == "woke" ? notes.woke : notes.performed).emplace(name, replay);
        }
    }
    return true;
}

// Walks up the bases, so an indirect descendant counts too: with A derived from B and B from the
// moves class, A is a move. The moves class itself is not one.
bool IsMove(const std::string& qualified, const GameClassReachReport& report)
{
    // Remembers the bases already visited, so a loop in the map ends the walk.
    std::set<std::string> seen;
    for (auto at = report.bases.find(qualified); at != report.bases.end() && seen.insert(at->second).second;
         at = report.bases.find(at->second))
        if (at->second == report.moves)
            return true;
    return false;
}

// The classes that ran in a group, each with the first replay that ran it: a class that woke (a move only
// when it performed), and the bases of each, whose code ran in it.
std::map<std::string, std::string> RanClasses(const GameClassNotes& notes, const GameClassReachReport& report)
{
    std::map<std::string, std::string> ran;
    // Marks a class and then its bases up to the one with no entry. A class marked earlier keeps
    // its first replay, but the walk still goes on to its bases.
    auto mark = [&](const std::string& qualified, const std::string& replay)
    {
        std::set<std::string> seen;
        for (std::string at = qualified; seen.insert(at).second;)
        {
            ran.emplace(at, replay);
            const auto base = report.bases.find(at);
            if (base == report.bases.end())
                break;
            at = base->second;
        }
    };
    // A woken move is passed over here, so neither it nor its bases count as run until a performed
    // line names it.
    for (const auto& woke : notes.woke)
        if (!IsMove(woke.first, report))
            mark(woke.first, woke.second);
    for (const auto& performed : notes.performed)
        mark(performed.first, performed.second);
    return ran;
}

// An empty result means the class did not run; a replay's name is a file stem and so is not empty.
std::string Find(const std::map<std::string, std::string>& ran, const std::string& qualified)
{
    const auto found = ran.find(qualified);
    return found != ran.end() ? found->second : std::string();
}
} // namespace

bool ReadGameClassRuns(const std::string& folder, GameClassRuns& runs, std::string& error)
{
    // Old notes are dropped first, so a reused object does not mix two readings.
    runs = GameClassRuns();
    const std::filesystem::path root(folder);
    return ReadGroup(root / "fresh", runs.fresh, error) && ReadGroup(root / "saves", runs.saves, error);
}

void ReportGameClassRuns(const GameClassRuns& runs, GameClassReachReport& report)
{
    int inChapter = 0, inSaves = 0, byData = 0;
    std::ostringstream savesList, dataList;
    const std::map<std::string, std::string> ranFresh = RanClasses(runs.fresh, report),
                                             ranSaves = RanClasses(runs.saves, report);
    for (const std::string& qualified : report.counted)
    {
        const bool move = IsMove(qualified, report);
        const std::string fresh = Find(ranFresh, qualified), saved = Find(ranSaves, qualified);
        const auto leftOut = report.leftOut.find(qualified);
        // This check stands apart from the counting below: a left-out class that ran gives a stale
        // line and is still counted as run. The fresh replay is named when both groups ran it.
        if (leftOut != report.leftOut.end() && (!fresh.empty() || !saved.empty()))
            report.stale.push_back(leftOut->second.second + qualified + " is listed as " + leftOut->second.first +
                                   " but ran in " + (fresh.empty() ? saved : fresh));
        const auto how = report.how.find(qualified);
        if (!fresh.empty())
            ++inChapter;
        else if (!saved.empty())
        {
            ++inSaves;
            savesList << "  " << qualified << ": ran in " << saved << "\n";
        }
        else if (how != report.how.end())
        {
            ++byData;
            // This branch is reached only when neither group ran the class, so a woke note for a
            // move here means it never performed.
            const bool pooled = move && (runs.fresh.woke.count(qualified) || runs.saves.woke.count(qualified));
            dataList << "  " << qualified << ": " << how->second
                     << (pooled ? "; woke in the pool, never performed" : "") << "\n";
        }
    }
    std::ostringstream out;
    out << "ran in the chapter " << inChapter << ", in prepared saves " << inSaves << ", named by data " << byData
        << " of " << report.total << "\n";
    out << "ran only in replays from prepared saves (" << inSaves << "):\n" << savesList.str();
    out << "reached by the data or its code, never ran in a replay (" << byData << "):\n" << dataList.str();
    // The runs' figures lead; the stale lines, the check's failures, stay last.
    std::string text = report.text;
    // Without a stale line the position is npos: head then takes the whole text and tail is empty.
    const size_t staleAt = text.find("stale list line: ");
    const std::string head = text.substr(0, staleAt), tail = staleAt == std::string::npos ? "" : text.substr(staleAt);
    // Only stale lines the text does not show yet are added, since report.stale also holds those
    // found before the runs were read.
    std::string runStale;
    for (size_t i = 0; i < report.stale.size(); ++i)
        if (tail.find(report.stale[i]) == std::string::npos)
            runStale += "stale list line: " + report.stale[i] + "\n";
    report.text = out.str() + head + tail + runStale;
}

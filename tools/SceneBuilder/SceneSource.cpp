/*
 * Reads scene source text line by line into a SceneSource, joins parsed sources into one, and
 * turns a merged line number back into an origin and a line. Each line is split into words with a
 * quoted flag; its first character decides whether it starts an entry or adds to the last one.
 * Values stay text, so whether a class, field or reference exists is not checked here. Parsed line
 * numbers are local to one source; merging shifts them by a multiple of kMergedLineStride, which
 * DescribeSceneSourceLine undoes through partOrigins, so that list must keep its merge order.
 */
#include "tools/SceneBuilder/SceneSource.h"

#include <cctype>
#include <cstdlib>
#include <set>
#include <sstream>

namespace
{
// Splits a line into words; a quoted text is one word (marked quoted). False on an unclosed quote.
bool SplitWords(const std::string& line, std::vector<std::string>& words, std::vector<bool>& quoted)
{
    // Both lists grow together, so one index serves both: m_Name = "Hero" # x gives m_Name, = and
    // Hero with the flags false, false and true.
    size_t i = 0;
    while (i < line.size())
    {
        const char c = line[i];
        // The cast is needed where char is signed: isspace is undefined for the negative values
        // that UTF-8 bytes would give. A carriage return counts as space too, so Windows line
        // endings drop out here.
        if (std::isspace(static_cast<unsigned char>(c)))
        {
            ++i;
            continue;
        }
        if (c == '#')
            break;
        if (c == '"')
        {
            // There are no escapes: the next quote ends the text, which may hold spaces and '#'.
            // An empty text still becomes a word, so the word counts checked later include it.
            const size_t end = line.find('"', i + 1);
            if (end == std::string::npos)
                return false;
            words.push_back(line.substr(i + 1, end - i - 1));
            quoted.push_back(true);
            i = end + 1;
            continue;
        }
        size_t end = i;
        // A quote inside a plain word does not end it, but '#' does: x#y gives the word x, and the
        // rest is a comment.
        while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end])) && line[end] != '#')
            ++end;
        words.push_back(line.substr(i, end - i));
        quoted.push_back(false);
        i = end;
    }
    return true;
}

bool ParseLocalID(const std::string& word, int& id);

// A number from 1 up into `id`, or a name into `name` (with `id` 0).
bool ParseLocalRef(const std::string& word, int& id, std::string& name)
{
    // A name starts with a letter and a number cannot, so the order of the two tests does not
    // change the outcome.
    if (IsSceneSourceName(word))
    {
        id = 0;
        name = word;
        return true;
    }
    return ParseLocalID(word, id);
}

bool ParseLocalID(const std::string& word, int& id)
{
    char* end = nullptr;
    const long value = std::strtol(word.c_str(), &end, 10);
    // The whole word must be the number: 12a leaves `end` at the a and fails, as does a word
    // without digits. A number too large for long comes back as the largest long, which the upper
    // bound rejects.
    if (end == word.c_str() || *end != '\0' || value <= 0 || value > 0x3fffffff)
        return false;
    id = static_cast<int>(value);
    return true;
}

// "prefab <id> @<root>|"<resource>" [at <x> <y> <z>]"
bool ParsePrefabLine(const std::vector<std::string>& words, const std::vector<bool>& quoted, SceneSourcePrefab& prefab)
{
    // Three words are the form without a position, seven the one with "at" and three coordinates.
    // The count is tested first, so the indexes used below exist.
    if ((words.size() != 3 && words.size() != 7) || quoted[1] ||
        !ParseLocalRef(words[1], prefab.localID, prefab.localName))
        return false;
    if (quoted[2])
        prefab.resource = words[2];
    else if (words[2].size() < 2 || words[2][0] != '@' ||
             !ParseLocalRef(words[2].substr(1), prefab.rootID, prefab.rootName))
        return false;
    if (words.size() == 3)
        return true;
    if (words[3] != "at" || quoted[3] || quoted[4] || quoted[5] || quoted[6])
        return false;
    prefab.placed = true;
    // The coordinates are kept as written; whether they are numbers is not tested here.
    for (int i = 0; i < 3; ++i)
        prefab.position[i] = words[4 + size_t(i)];
    return true;
}
} // namespace

bool IsSceneSourceName(const std::string& word)
{
    if (word.empty() || !std::isalpha(static_cast<unsigned char>(word[0])))
        return false;
    for (char c : word)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            return false;
    return true;
}

int SceneReferenceID(const std::string& word, bool quoted)
{
    if (quoted || word.size() < 2 || word[0] != '@')
        return 0;
    char* end = nullptr;
    // A name after the '@' gives 0: for @HallRoot the conversion stops at the H, so `end` is not
    // at the end of the word. @12 gives 12, and @12/Wall gives 0.
    const long id = std::strtol(word.c_str() + 1, &end, 10);
    return *end == '\0' && id > 0 && id <= 0x3fffffff ? static_cast<int>(id) : 0;
}

bool ParseSceneSource(const std::string& text, const std::string& origin, SceneSource& source, std::string& error)
{
    source = SceneSource();
    std::istringstream stream(text);
    std::string line;
    int lineNumber = 0;
    bool shared = false;
    bool inPrefab = false; // indented lines belong to the last prefab copy rather than the last object
    std::set<int> ids;
    std::set<std::string> names;
    // The local id of an object or a prefab copy, a number or a name, given once in a source.
    auto once = [&](int id, const std::string& name)
    { return name.empty() ? ids.insert(id).second : names.insert(name).second; };
    // Captures lineNumber by reference, so the message carries the line being read; its false
    // result lets a caller report and leave in one statement.
    auto fail = [&](const std::string& reason)
    {
        error = origin + ":" + std::to_string(lineNumber) + ": " + reason;
        return false;
    };
    while (std::getline(stream, line))
    {
        ++lineNumber;
        std::vector<std::string> words;
        std::vector<bool> quoted;
        if (!SplitWords(line, words, quoted))
            return fail("unclosed quote");
        if (words.empty())
            continue;
        // line[0] exists because the line held at least one word. One leading space or tab is
        // enough to make it a field line.
        const bool indented = std::isspace(static_cast<unsigned char>(line[0])) != 0;
        if (!indented)
        {
            // Cleared by each unindented line and set again by a prefab line alone, so overrides
            // end where the next entry starts.
            inPrefab = false;
            if (words[0] == "prefab" && !quoted[0])
            {
                SceneSourcePrefab prefab;
                if (!ParsePrefabLine(words, quoted, prefab))
                    return fail("expected 'prefab <id> @<id> [at <x> <y> <z>]' or 'prefab <id> \"path\" [at <x> "
                                "<y> <z>]'");
                if (!once(prefab.localID, prefab.localName))
                    return fail("local id " + words[1] + " is used twice");
                prefab.shared = shared;
                // Records the copy's place in the object order: a prefab line after two objects
                // stores 2, so its objects belong before the third.
                prefab.objectsBefore = source.objects.size();
                prefab.line = lineNumber;
                source.prefabs.push_back(prefab);
                inPrefab = true;
            }
            else if (words[0] == "scene" && words.size() == 2 && quoted[1])
                source.name = words[1];
            else if (words[0] == "include" && words.size() == 2 && quoted[1])
                source.includes.push_back(SceneSourceInclude{words[1], lineNumber});
            else if (words[0] == "shared" && words.size() == 1)
                shared = true;
            else if (words[0] == "resource" && words.size() == 3 && quoted[1] && !quoted[2])
            {
                // The id is not passed to `once`, since a resource refers to an object rather than
                // introducing an id.
                SceneSourceResource resource;
                resource.path = words[1];
                resource.line = lineNumber;
                if (words[2].size() < 2 || words[2][0] != '@' ||
                    !ParseLocalRef(words[2].substr(1), resource.localID, resource.localName))
                    return fail("a resource names an object as @<id>");
                source.resources.push_back(resource);
            }
            else if ((words[0] == "object" && words.size() == 3 && !quoted[1] && !quoted[2]) ||
                     (words[0] == "builtin" && words.size() == 4 && !quoted[1] && !quoted[2] && quoted[3]))
            {
                SceneSourceObject object;
                if (!ParseLocalRef(words[1], object.localID, object.localName))
                    return fail("an object's local id is a number from 1 up or a name");
                if (!once(object.localID, object.localName))
                    return fail("local id " + words[1] + " is used twice");
                object.className = words[2];
                object.shared = shared;
                object.builtinName = words.size() == 4 ? words[3] : std::string();
                object.line = lineNumber;
                source.objects.push_back(object);
            }
            else
                return fail(
                    "expected 'scene \"name\"', 'shared', 'object <id> <class>', 'builtin <id> <class> \"name\"', "
                    "'resource \"path\" @<id>', 'include \"path\"' or 'prefab <id> <prefab>'");
            continue;
        }
        if (inPrefab)
        {
            // The '=' must stand alone as the second word, with at least one value after it; a.b=1
            // is a single word and is refused.
            if (words.size() < 3 || words[1] != "=" || quoted[1])
                return fail("expected '<object>.<field> = <value>...'");
            SceneSourceField field;
            field.path = words[0];
            field.values.assign(words.begin() + 2, words.end());
            field.quoted.assign(quoted.begin() + 2, quoted.end());
            field.line = lineNumber;
            source.prefabs.back().overrides.push_back(field);
            continue;
        }
        if (source.objects.empty())
            return fail("a field before any object");
        SceneSourceObject& object = source.objects.back();
        if (!object.builtinName.empty())
            return fail("a built-in object takes no fields");
        // A quoted "make" is taken as a field name, which keeps the word usable for both.
        const bool make = words[0] == "make" && !quoted[0];
        // The conditional binds looser than ||, so each branch is a whole test: a generator may
        // have no words of its own, while a field needs a value.
        if (make ? words.size() < 2 || quoted[1] : words.size() < 3 || words[1] != "=" || quoted[1])
            return fail(make ? "expected 'make <generator> <word>...'" : "expected '<field> = <value>...'");
        // Both forms have their values from the third word on: "make <generator> ..." and "<field> = ...".
        SceneSourceField field;
        field.path = make ? words[1] : words[0];
        field.values.assign(words.begin() + 2, words.end());
        field.quoted.assign(quoted.begin() + 2, quoted.end());
        field.line = lineNumber;
        (make ? object.makes : object.fields).push_back(field);
    }
    return true;
}

bool MergeSceneSource(SceneSource& into, const SceneSource& part, const std::string& origin, std::string& error)
{
    // Named entries of `into` put 0 in this set, which cannot clash, because parsed numbers start
    // at 1.
    std::set<int> ids;
    for (const SceneSourceObject& object : into.objects)
        ids.insert(object.localID);
    for (const SceneSourcePrefab& prefab : into.prefabs)
        ids.insert(prefab.localID);
    // Reports the part's own line, as the offset is not yet added. Both checks run before `into`
    // is changed, so a refused part leaves it as it was.
    auto twice = [&](int id, int line)
    {
        error = origin + ":" + std::to_string(line) + ": local id " + std::to_string(id) + " is used twice";
        return false;
    };
    // Named ones are checked when their names are given numbers.
    for (const SceneSourceObject& object : part.objects)
        if (object.localName.empty() && !ids.insert(object.localID).second)
            return twice(object.localID, object.line);
    for (const SceneSourcePrefab& prefab : part.prefabs)
        if (prefab.localName.empty() && !ids.insert(prefab.localID).second)
            return twice(prefab.localID, prefab.line);
    // Taken before the part's objects are appended, as it is the shift for the part's prefab
    // positions: with 5 objects already merged, a copy after the part's second object moves from 2
    // to 7.
    const size_t objectsBefore = into.objects.size();
    into.partOrigins.push_back(origin);
    const int offset = kMergedLineStride * static_cast<int>(into.partOrigins.size());
    for (SceneSourceObject object : part.objects)
    {
        object.line += offset;
        for (SceneSourceField& field : object.fields)
            field.line += offset;
        for (SceneSourceField& make : object.makes)
            make.line += offset;
        into.objects.push_back(object);
    }
    for (SceneSourceResource resource : part.resources)
    {
        resource.line += offset;
        into.resources.push_back(resource);
    }
    for (SceneSourcePrefab prefab : part.prefabs)
    {
        prefab.line += offset;
        prefab.objectsBefore += objectsBefore;
        for (SceneSourceField& field : prefab.overrides)
            field.line += offset;
        into.prefabs.push_back(prefab);
    }
    return true;
}

std::string DescribeSceneSourceLine(const SceneSource& source, const std::string& origin, int line)
{
    const size_t part = static_cast<size_t>(line / kMergedLineStride);
    if (part == 0 || part > source.partOrigins.size())
        return origin + ":" + std::to_string(line);
    return source.partOrigins[part - 1] + ":" + std::to_string(line % kMergedLineStride);
}

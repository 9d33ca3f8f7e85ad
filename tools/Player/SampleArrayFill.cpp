/*
 * Expands a short line of words into a complete array of number strings, then writes it element by
 * element through a field editor.
 */
#include "tools/Player/SampleArrayFill.h"

#include <cstdlib>
#include <vector>

#include "tools/SceneBuilder/SceneSource.h"
#include "tools/SceneBuilder/SerializedFieldEditor.h"

namespace
{
// Accepts a decimal number that fills the whole word. Negative values pass, so callers check the
// range themselves.
bool WholeNumber(const std::string& word, long& value)
{
    char* end = nullptr;
    value = std::strtol(word.c_str(), &end, 10);
    return !word.empty() && end && *end == '\0';
}
} // namespace

bool MakeFillArray(Object& object, const SceneSourceField& make, const SceneBuilder&, std::string& error)
{
    const std::vector<std::string>& words = make.values;
    long count = 0, parts = 0;
    // The size test comes before any indexing. For path, 64, 1, -1, 10, 3, 11, 3 there are 8
    // words; 8 - 3 - 1 leaves 4, which is two groups of 2.
    if (words.size() < 3 || !make.quoted[0] || !WholeNumber(words[1], count) || !WholeNumber(words[2], parts) ||
        count < 1 || count > 65536 || parts < 1 || parts > 4 || words.size() < 3 + static_cast<size_t>(parts) ||
        (words.size() - 3 - parts) % (parts + 1) != 0)
        return (error = "expected '\"<path>\" <count> <parts> <default numbers>' and groups of '<index> <numbers>'"),
               false;
    const std::string& path = words[0];
    std::vector<std::string> values(words.begin() + 3, words.begin() + 3 + parts);
    std::vector<std::vector<std::string>> elements(count, values);
    for (size_t i = 3 + parts; i < words.size(); i += parts + 1)
    {
        long index = 0;
        if (!WholeNumber(words[i], index) || index < 0 || index >= count)
            return (error = "'" + words[i] + "' is no element index below " + std::to_string(count)), false;
        // When an index is repeated, the later group wins.
        elements[index].assign(words.begin() + i + 1, words.begin() + i + 1 + parts);
    }
    SerializedFieldEditor editor(object);
    // The last element first: the array grows once.
    for (long i = count - 1; i >= 0; --i)
        if (!editor.SetNumbers(path + "." + std::to_string(i), elements[i], error))
            return false;
    // Reached only when every element was accepted.
    editor.Apply();
    return true;
}

/*
 * Tallies managed objects by class in a fixed table that fills in first-seen order, with one
 * shared overflow tally for classes that find it full. Counting finds or adds a row by class
 * pointer; the queries read the same rows, so their figures run from the last clear.
 */
#include "AllocationKinds.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "Runtime/Mono/Embedding/MonoApi.h"

extern "C" unsigned mono_object_get_size(MonoObject* object);

namespace
{
const int kMaxKinds = 64;

struct Kind
{
    MonoClass* klass;
    long count;
    size_t bytes;
};

Kind g_Kinds[kMaxKinds];
int g_KindCount = 0;
long g_Unlisted = 0;
size_t g_UnlistedBytes = 0;
} // namespace

void ClearAllocationKinds()
{
    // Old rows stay in place: reads stop at g_KindCount, and a row is zeroed when reused.
    g_KindCount = 0;
    g_Unlisted = 0;
    g_UnlistedBytes = 0;
}

void CountAllocationKind(MonoObject* object)
{
    MonoClass* klass = mono_object_get_class(object);
    const size_t bytes = mono_object_get_size(object);
    int at = 0;
    while (at < g_KindCount && g_Kinds[at].klass != klass)
        ++at;
    if (at == g_KindCount)
    {
        // With 64 classes listed, a 24-byte object of a 65th adds 1 and 24 here, while listed
        // classes keep counting in their rows.
        if (g_KindCount == kMaxKinds)
        {
            ++g_Unlisted;
            g_UnlistedBytes += bytes;
            return;
        }
        g_Kinds[g_KindCount++] = Kind{klass, 0, 0};
    }
    ++g_Kinds[at].count;
    g_Kinds[at].bytes += bytes;
}

// Matches by name, not pointer, and returns the first matching row; a class past the table gives
// 0, though MadeBytes includes its bytes.
long MadeOfClass(const char* space, const char* name, size_t* bytes)
{
    for (int i = 0; i < g_KindCount; ++i)
        if (std::strcmp(mono_class_get_namespace(g_Kinds[i].klass), space) == 0 &&
            std::strcmp(mono_class_get_name(g_Kinds[i].klass), name) == 0)
        {
            if (bytes)
                *bytes = g_Kinds[i].bytes;
            return g_Kinds[i].count;
        }
    if (bytes)
        *bytes = 0;
    return 0;
}

size_t MadeBytes()
{
    size_t bytes = g_UnlistedBytes;
    for (int i = 0; i < g_KindCount; ++i)
        bytes += g_Kinds[i].bytes;
    return bytes;
}

std::string AllocationKindsText()
{
    // Sorting a copy leaves the table's own order alone.
    std::vector<Kind> kinds(g_Kinds, g_Kinds + g_KindCount);
    std::sort(kinds.begin(), kinds.end(), [](const Kind& a, const Kind& b) { return a.bytes > b.bytes; });
    std::string text;
    for (const Kind& kind : kinds)
    {
        const char* space = mono_class_get_namespace(kind.klass);
        text += (text.empty() ? "" : ", ") + std::to_string(kind.count) + " " + (*space ? space : "") +
                (*space ? "." : "") + mono_class_get_name(kind.klass) + " (" + std::to_string(kind.bytes) + " B)";
    }
    if (g_Unlisted)
        text += ", and " + std::to_string(g_Unlisted) + " of classes past the table (" +
                std::to_string(g_UnlistedBytes) + " B)";
    return text.empty() ? "none" : text;
}

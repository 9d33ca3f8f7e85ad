/*
 * Gives a path its file index: the position of its first spelling in a list that only grows, found
 * again through a map keyed by the lower-case form. A new index also gets its stream slot in the
 * base class, under the manager mutex. Looking up an unknown path without create gives -1, and an
 * index out of range gives an empty name.
 */
#include "Runtime/Objects/Persistent/PathNamePersistentManager.h"

namespace
{
std::string ToLowerASCII(const std::string& path)
{
    std::string lower = path;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}
} // namespace

PathNamePersistentManager::PathNamePersistentManager(int options, int cacheCount)
    : PersistentManager(options, cacheCount)
{
}

int PathNamePersistentManager::InsertPathName(const char* path, bool create)
{
    return InsertPathNameInternal(path ? std::string(path) : std::string(), create);
}

int PathNamePersistentManager::InsertPathNameInternal(const std::string& path, bool create)
{
    Lock();
    const std::string lower = ToLowerASCII(path);
    int index = -1;
    auto found = m_LowerCasePathToIndex.find(lower);
    if (found != m_LowerCasePathToIndex.end())
        index = found->second;
    else if (create)
    {
        index = static_cast<int>(m_PathNames.size());
        m_LowerCasePathToIndex[lower] = index;
        m_PathNames.push_back(path);
        // The base class indexes its streams and name spaces by this same number, so names and
        // slots must grow together.
        AddStreamSlot();
    }
    Unlock();
    return index;
}

std::string PathNamePersistentManager::PathIDToPathName(int fileIndex)
{
    Lock();
    std::string name;
    if (fileIndex >= 0 && static_cast<size_t>(fileIndex) < m_PathNames.size())
        name = m_PathNames[static_cast<size_t>(fileIndex)];
    Unlock();
    return name;
}

FileIdentifier PathNamePersistentManager::PathIDToFileIdentifier(int fileIndex)
{
    FileIdentifier identifier;
    identifier.pathName = PathIDToPathName(fileIndex);
    return identifier;
}

void InitPathNamePersistentManager(int options, int cacheCount)
{
    // The base constructor registers the object as the global instance, and
    // CleanupPersistentManager deletes it.
    new PathNamePersistentManager(options, cacheCount);
}

/*
 * Keeps one process-wide base folder and joins relative paths to it. The string has no lock, so
 * the base must be set before other threads resolve paths.
 */
#include "Runtime/Foundation/Files/AbsolutePath.h"

#include "Runtime/Foundation/Files/PathNameUtility.h"

namespace
{
std::string& BasePath()
{
    static std::string* path = new std::string(); // outlives static destruction
    return *path;
}
} // namespace

void SetBasePath(const std::string& path)
{
    BasePath() = path;
}
void ClearBasePath()
{
    BasePath().clear();
}
std::string GetBasePath()
{
    return BasePath();
}

std::string PathToAbsolutePath(const std::string& path)
{
    if (!path.empty() && path[0] == '/')
        return path;
    return AppendPathName(BasePath(), path);
}

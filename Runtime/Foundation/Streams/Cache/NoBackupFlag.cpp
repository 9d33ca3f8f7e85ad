#include "Runtime/Foundation/Streams/Cache/NoBackupFlag.h"

#include "Runtime/Foundation/Files/AbsolutePath.h"

#include <sys/xattr.h>

namespace
{
const char kNoBackupAttribute[] = "user.com.apple.MobileBackup";
}

bool SetNoBackupFlag(const std::string& path)
{
    const char value = 1;
    return setxattr(PathToAbsolutePath(path).c_str(), kNoBackupAttribute, &value, 1, 0) == 0;
}

bool ResetNoBackupFlag(const std::string& path)
{
    return removexattr(PathToAbsolutePath(path).c_str(), kNoBackupAttribute) == 0;
}

bool HasNoBackupFlag(const std::string& path)
{
    char value = 0;
    return getxattr(PathToAbsolutePath(path).c_str(), kNoBackupAttribute, &value, 1) == 1 && value == 1;
}

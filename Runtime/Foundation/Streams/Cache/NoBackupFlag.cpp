/*
 * Sets, removes and queries a one-byte extended attribute on a file or folder. Each function turns
 * the path into an absolute one and makes a single system call. The two that change the mark share
 * the test for file systems without attributes and the warning for other failures, while the query
 * answers false without a report.
 */
#include "Runtime/Foundation/Streams/Cache/NoBackupFlag.h"

#include "Runtime/Foundation/Files/AbsolutePath.h"
#include "Runtime/Foundation/Log/LogAssert.h"

#include <cerrno>
#include <cstring>
#include <sys/xattr.h>

namespace
{
const char kNoBackupAttribute[] = "user.com.apple.MobileBackup";

bool IsUnsupportedAttribute(int error)
{
    return error == ENOTSUP || error == EOPNOTSUPP;
}

void WarnNoBackupFailure(const char* what, const std::string& path, int error)
{
    ReportLogMessage(std::string("Could not ") + what + " the no-backup flag of '" + path +
                         "': " + std::strerror(error),
                     0, "", __LINE__, kLogModeWarning);
}
} // namespace

bool SetNoBackupFlag(const std::string& path)
{
    const char value = 1;
    // Flags of 0 create the attribute or replace an existing one, so marking a file twice
    // succeeds.
    if (setxattr(PathToAbsolutePath(path).c_str(), kNoBackupAttribute, &value, 1, 0) == 0)
        return true;
    // The error number is copied at once because later calls, such as those that build the
    // message, may change errno.
    const int error = errno;
    if (!IsUnsupportedAttribute(error))
        WarnNoBackupFailure("set", path, error);
    return false;
}

bool ResetNoBackupFlag(const std::string& path)
{
    if (removexattr(PathToAbsolutePath(path).c_str(), kNoBackupAttribute) == 0)
        return true;
    const int error = errno;
    if (!IsUnsupportedAttribute(error) && error != ENODATA)
        WarnNoBackupFailure("reset", path, error);
    return false;
}

bool HasNoBackupFlag(const std::string& path)
{
    char value = 0;
    // The buffer holds one byte. A longer value makes the call fail instead of being cut, so it
    // counts as no mark.
    return getxattr(PathToAbsolutePath(path).c_str(), kNoBackupAttribute, &value, 1) == 1 && value == 1;
}

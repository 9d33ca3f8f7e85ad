#pragma once
// Marks files and folders as excluded from device backups. Stored as the extended attribute
// "user.com.apple.MobileBackup" (one byte, 1). A file system without user attributes (ENOTSUP) keeps
// no mark: that is expected and answered false without a report; any other failure is reported as a
// warning. Resetting a file without the mark is not a failure worth reporting either.
#include <string>

// True when the mark is now set.
bool SetNoBackupFlag(const std::string& path);
// True when a mark was removed.
bool ResetNoBackupFlag(const std::string& path);
bool HasNoBackupFlag(const std::string& path);

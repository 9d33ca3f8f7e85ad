#pragma once
// Marks files of the download cache as excluded from device backups. Stored as the extended
// attribute "user.com.apple.MobileBackup" (one byte, 1); file systems without user attributes
// simply keep no mark, which callers ignore.
#include <string>

bool SetNoBackupFlag(const std::string& path);
bool ResetNoBackupFlag(const std::string& path);
bool HasNoBackupFlag(const std::string& path);

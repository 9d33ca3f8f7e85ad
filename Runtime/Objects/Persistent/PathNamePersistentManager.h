#pragma once
// The persistent manager that names files by path: paths differing only in ASCII letter case are one
// file, known by the spelling first given.
#include <map>
#include <string>
#include <vector>

#include "Runtime/Objects/Persistent/PersistentManager.h"

class PathNamePersistentManager : public PersistentManager
{
  public:
    PathNamePersistentManager(int options = 0, int cacheCount = 2);

    int InsertPathName(const char* path, bool create) override;
    int InsertPathNameInternal(const std::string& path, bool create) override;
    std::string PathIDToPathName(int fileIndex) override;
    FileIdentifier PathIDToFileIdentifier(int fileIndex) override;

  private:
    std::map<std::string, int> m_LowerCasePathToIndex;
    std::vector<std::string> m_PathNames;
};

// Makes the global PathNamePersistentManager (the one made at engine start-up).
void InitPathNamePersistentManager(int options = 0, int cacheCount = 2);

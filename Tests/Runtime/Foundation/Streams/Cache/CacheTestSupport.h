#pragma once
// A temporary application folder whose Library holds the download cache, and small helpers to
// lay out cache entries by hand.
#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "Runtime/Foundation/Files/ApplicationPaths.h"
#include "Runtime/Foundation/Files/FileUtilities.h"
#include "Runtime/Foundation/Files/PathNameUtility.h"
#include "Runtime/Foundation/Streams/Cache/Cache.h"
#include "Runtime/Foundation/Streams/Cache/CacheInfoFiles.h"
#include "Runtime/Foundation/Streams/Cache/CachePaths.h"
#include "Tests/Runtime/Foundation/Files/TempFolder.h"

class StreamsCacheTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        m_Previous = GetApplicationFolder();
        SetApplicationFolder(m_Folder.Path());
    }
    void TearDown() override { SetApplicationFolder(m_Previous); }

    // An entry folder in cache "Shared" with the files and, when time >= 0, an "__info".
    std::string MakeEntry(const std::string& name, const std::vector<std::pair<std::string, std::string>>& files,
                          int time)
    {
        const std::string folder = GetCachePath(AppendPathName("Shared", name), true);
        std::vector<std::string> names;
        for (const auto& file : files)
        {
            WriteTestFile(AppendPathName(folder, file.first), file.second);
            names.push_back(file.first);
        }
        if (time >= 0)
        {
            EXPECT_NE(0u, WriteEntryInfo(folder, names, time));
        }
        return folder;
    }

    static void WaitForIndex(const Cache& cache)
    {
        for (int i = 0; i < 2000 && !cache.IsIndexReady(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_TRUE(cache.IsIndexReady());
    }

    TempFolder m_Folder;
    std::string m_Previous;
};

// Holds an exclusive flock on a file, as a running download holds its "__lock".
class HeldLock
{
  public:
    explicit HeldLock(const std::string& path) : m_Fd(open(path.c_str(), O_RDONLY | O_CREAT, 0644))
    {
        EXPECT_GE(m_Fd, 0);
        EXPECT_EQ(0, flock(m_Fd, LOCK_EX | LOCK_NB));
    }
    ~HeldLock() { close(m_Fd); }

  private:
    int m_Fd;
};

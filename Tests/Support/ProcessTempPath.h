#pragma once
// CTest runs the cases of one fixture as separate processes side by side, so a fixed name in the
// temporary folder is shared between them: one case would rewrite the file another is reading.
// Each name handed out is removed when the process ends, so runs leave nothing behind.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace ProcessTempPathDetail
{
struct HandedOut
{
    ~HandedOut()
    {
        for (const std::string& path : paths)
            std::remove(path.c_str());
    }
    std::vector<std::string> paths;
};

inline HandedOut& Paths()
{
    static HandedOut handedOut;
    return handedOut;
}
} // namespace ProcessTempPathDetail

inline std::string ProcessTempPath(const std::string& name)
{
    std::string path = std::string(::testing::TempDir()) + std::to_string(getpid()) + "-" + name;
    ProcessTempPathDetail::Paths().paths.push_back(path);
    return path;
}

#pragma once
// CTest runs the cases of one fixture as separate processes side by side, so a fixed name in the
// temporary folder is shared between them: one case would rewrite the file another is reading.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

inline std::string ProcessTempPath(const std::string& name)
{
    return std::string(::testing::TempDir()) + std::to_string(getpid()) + "-" + name;
}

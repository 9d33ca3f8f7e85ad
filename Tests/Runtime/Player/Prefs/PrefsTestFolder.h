#pragma once
// A fresh folder per test with the standard user defaults pointed at a file inside it.
#include <gtest/gtest.h>

#include <string>

class PrefsTest : public ::testing::Test
{
  protected:
    void SetUp() override;
    void TearDown() override;

    // Drops the in-memory store without writing, so the next use reads the file again (a restart).
    void Restart();
    std::string ReadFile(const std::string& path) const;
    void WriteFile(const std::string& path, const std::string& text) const;

    std::string m_Folder;
    std::string m_StorePath;
};

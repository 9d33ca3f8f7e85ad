/*
 * Gives each test its own temporary folder and points the standard user defaults at a path inside
 * it. SetUp creates the folder and resets the store to that path, Restart resets it to the same
 * path again, and TearDown resets it without a path before the folder is deleted.
 */
#include "Tests/Runtime/Player/Prefs/PrefsTestFolder.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "Runtime/Foundation/Files/FileUtilities.h"
#include "Runtime/Player/Prefs/UserDefaults.h"

void PrefsTest::SetUp()
{
    std::vector<char> pattern;
    std::string text = "/tmp/norvo-prefs-XXXXXX";
    pattern.assign(text.begin(), text.end());
    // mkdtemp fills in the X characters in place, so it needs a writable, zero-terminated copy of
    // the template.
    pattern.push_back('\0');
    ASSERT_NE(nullptr, mkdtemp(pattern.data()));
    m_Folder = pattern.data();
    m_StorePath = m_Folder + "/prefs";
    UserDefaults::ResetStandard(m_StorePath);
}

void PrefsTest::TearDown()
{
    UserDefaults::ResetStandard();
    DeleteFileOrDirectoryRecursive(m_Folder);
}

void PrefsTest::Restart()
{
    UserDefaults::ResetStandard(m_StorePath);
}

std::string PrefsTest::ReadFile(const std::string& path) const
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void PrefsTest::WriteFile(const std::string& path, const std::string& text) const
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

/*
 * Creates a uniquely named folder, deletes it recursively on destruction, and writes set-up files
 * without reporting failures.
 */
#include "Tests/Runtime/Foundation/Files/TempFolder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

TempFolder::TempFolder()
{
    char pattern[] = "/tmp/norvo-files-XXXXXX";
    const char* made = mkdtemp(pattern);
    m_Path = made ? made : "";
}

TempFolder::~TempFolder()
{
    // Passing an error code keeps remove_all from throwing out of the destructor.
    std::error_code error;
    if (!m_Path.empty())
        std::filesystem::remove_all(m_Path, error);
}

void WriteTestFile(const std::string& path, const std::string& text)
{
    FILE* stream = fopen(path.c_str(), "wb");
    if (!stream)
        return;
    fwrite(text.data(), 1, text.size(), stream);
    fclose(stream);
}

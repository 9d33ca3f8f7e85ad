/*
 * Keeps test files in a uniquely named folder tied to an object's lifetime, and makes predictable
 * bytes to fill them with.
 */
#pragma once
// A temporary folder for one test, removed with everything in it afterwards.
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

class SerializeTempFolder
{
  public:
    SerializeTempFolder()
    {
        // mkdtemp writes the chosen name over the X's, so this must be a writable array.
        char pattern[] = "/tmp/norvo-serialize-XXXXXX";
        if (mkdtemp(pattern))
            m_Path = pattern;
    }
    ~SerializeTempFolder()
    {
        for (const std::string& file : m_Files)
            unlink(file.c_str());
        // rmdir removes only an empty folder, so the recorded files go first.
        rmdir(m_Path.c_str());
    }
    SerializeTempFolder(const SerializeTempFolder&) = delete;
    SerializeTempFolder& operator=(const SerializeTempFolder&) = delete;

    // Writes the bytes to name inside the folder and returns the full path.
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        std::string path = Path(name);
        if (FILE* file = std::fopen(path.c_str(), "wb"))
        {
            std::fwrite(bytes.data(), 1, bytes.size(), file);
            std::fclose(file);
        }
        m_Files.push_back(path);
        return path;
    }
    std::string Path(const std::string& name) const { return m_Path + "/" + name; }

  private:
    std::string m_Path;
    std::vector<std::string> m_Files;
};

inline std::vector<uint8_t> CountingBytes(size_t size)
{
    std::vector<uint8_t> bytes(size);
    // The i / 256 term keeps 256-byte blocks from repeating: byte 0 is 0, byte 256 is 7936 + 1,
    // stored as 1.
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(i * 31 + i / 256);
    return bytes;
}

#pragma once
// A fresh folder under /tmp for one test, removed with everything in it afterwards.
#include <string>

class TempFolder
{
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return m_Path; }
    std::string operator/(const std::string& name) const { return m_Path + "/" + name; }

  private:
    std::string m_Path;
};

// Writes the text to the file, creating or truncating it; test set-up only.
void WriteTestFile(const std::string& path, const std::string& text);

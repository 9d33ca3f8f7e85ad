/*
 * Turns a font's file name into a path, the path into bytes and the bytes into a woken dynamic
 * Font. A font that is not installed passes down the same chain as emptiness: an empty path, no
 * bytes, then one failed expectation and a null pointer. Callers therefore check the result before
 * using it.
 */
#pragma once
// The free fonts the tests render with (installed by scripts/setup), found at their installed path
// or through fontconfig; a dynamic font made from one of them.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Runtime/Objects/Core/Object.h"
#include "Runtime/TexturesText/Fonts/Font.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"

namespace FontTestFiles
{
// Opens the file for reading, so one that exists but cannot be read counts as absent.
inline bool Exists(const std::string& path)
{
    std::ifstream file(path);
    return file.good();
}
} // namespace FontTestFiles

inline std::string FindTestFontFile(const std::string& fileName)
{
    const std::string installed = "/usr/share/fonts/truetype/liberation2/" + fileName;
    if (FontTestFiles::Exists(installed))
        return installed;
    // Elsewhere fontconfig's list of installed files names it.
    FILE* pipe = popen("fc-list --format '%{file}\\n' 2>/dev/null", "r");
    if (!pipe)
        return std::string();
    char line[1024];
    std::string found;
    while (fgets(line, sizeof(line), pipe))
    {
        std::string path(line);
        // The line end has to go first, or the suffix comparison below could not match.
        while (!path.empty() && (path.back() == '\n' || path.back() == '\r'))
            path.pop_back();
        // The length test comes first because the subtraction would wrap around for a path shorter
        // than the name. The loop reads the list to its end, so the last match wins.
        if (path.size() >= fileName.size() &&
            path.compare(path.size() - fileName.size(), fileName.size(), fileName) == 0)
            found = path;
    }
    pclose(pipe);
    return found;
}

inline std::vector<char> ReadTestFontFile(const std::string& fileName)
{
    const std::string path = FindTestFontFile(fileName);
    std::ifstream file(path, std::ios::binary);
    // An empty path leaves the stream unopened, and the iterators then yield an empty vector.
    return std::vector<char>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

inline Font* MakeDynamicTestFont(const std::string& fileName, int fontSize, const std::vector<std::string>& names = {})
{
    std::vector<char> data = ReadTestFontFile(fileName);
    EXPECT_FALSE(data.empty()) << fileName << " is not installed (scripts/setup installs fonts-liberation2)";
    if (data.empty())
        return nullptr;
    Texture2D* texture =
        static_cast<Texture2D*>(Object::Produce(ClassID::kTexture2D, 0, kMemBaseObject, kCreateObjectDefault));
    texture->ResetToDefaults();
    Font* font = static_cast<Font*>(Object::Produce(ClassID::kFont, 0, kMemBaseObject, kCreateObjectDefault));
    font->ResetToDefaults();
    font->SetConvertCase(Font::kDynamicFont);
    font->SetFontSize(fontSize);
    font->SetTexture(texture);
    font->GetFontData() = data;
    std::vector<std::string> fontNames = names;
    if (fontNames.empty())
        fontNames.push_back("Liberation Sans");
    font->SetFontNames(fontNames);
    // Waking comes last because it works on the data, size, texture and names set above; without
    // names it would log a message and choose its own.
    font->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return font;
}

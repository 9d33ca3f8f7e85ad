// Writes the system-font rows of the fonts installed on this machine: every face of every font file
// under the folders given, with the family and style names and the style and face flags FreeType
// reports. Usage: norvo_system_font_table_tool OUTPUT.cpp FOLDER...
// The first file of a name wins; rows are sorted, so the output depends only on the installed fonts.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{
std::string Quoted(const char* text)
{
    std::string out = "\"";
    for (const char* c = text ? text : ""; *c; ++c)
    {
        const unsigned char byte = static_cast<unsigned char>(*c);
        if (byte == '"' || byte == '\\')
            out += '\\', out += *c;
        else if (byte < 0x20 || byte >= 0x7F)
        {
            char escaped[8];
            std::snprintf(escaped, sizeof(escaped), "\\%03o", byte);
            out += escaped;
        }
        else
            out += *c;
    }
    return out + "\"";
}

bool IsFontFile(const std::filesystem::path& path)
{
    const std::string extension = path.extension().string();
    return extension == ".ttf" || extension == ".otf" || extension == ".ttc" || extension == ".TTF" ||
           extension == ".OTF" || extension == ".TTC";
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: %s OUTPUT.cpp FOLDER...\n", argv[0]);
        return 2;
    }
    std::map<std::string, std::string> files; // key → path, sorted by path for a stable first-wins
    std::vector<std::string> paths;
    for (int i = 2; i < argc; ++i)
    {
        std::error_code error;
        for (auto it = std::filesystem::recursive_directory_iterator(argv[i], error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
            if (it->is_regular_file(error) && IsFontFile(it->path()))
                paths.push_back(it->path().string());
    }
    std::sort(paths.begin(), paths.end());
    for (const std::string& path : paths)
        files.emplace(std::filesystem::path(path).stem().string(), path);

    FT_Library library;
    if (FT_Init_FreeType(&library) != 0)
    {
        std::fprintf(stderr, "FreeType could not start\n");
        return 1;
    }
    std::ostringstream rows;
    size_t count = 0;
    for (const auto& file : files)
    {
        FT_Face face;
        if (FT_New_Face(library, file.second.c_str(), 0, &face) != 0)
            continue;
        const long faces = face->num_faces;
        FT_Done_Face(face);
        for (long index = 0; index < faces; ++index)
        {
            if (FT_New_Face(library, file.second.c_str(), index, &face) != 0)
                continue;
            rows << "    {kAllSystemFontGroups, " << Quoted(file.first.c_str()) << ", " << index << ", "
                 << Quoted(face->family_name) << ", " << Quoted(face->style_name) << ", "
                 << static_cast<int>(face->style_flags & 0xFFFF) << ", " << static_cast<int>(face->face_flags)
                 << "},\n";
            ++count;
            FT_Done_Face(face);
        }
    }
    FT_Done_FreeType(library);

    std::ostringstream out;
    out << "// Generated at build time from the fonts installed on the build machine.\n"
        << "#include \"Runtime/PlatformIOS/SystemFonts/SystemFontRows.h\"\n\n";
    if (count)
        out << "const SystemFontRow kMachineSystemFontRows[] = {\n" << rows.str() << "};\n";
    else
        out << "const SystemFontRow kMachineSystemFontRows[] = {{0, \"\", 0, \"\", \"\", 0, 0}};\n";
    out << "const size_t kMachineSystemFontRowCount = " << count << ";\n";

    // Unchanged output is left alone, so the library is not rebuilt for nothing.
    std::ifstream previous(argv[1]);
    std::stringstream kept;
    kept << previous.rdbuf();
    if (previous && kept.str() == out.str())
        return 0;
    std::ofstream written(argv[1], std::ios::trunc);
    written << out.str();
    return written.flush() ? 0 : 1;
}

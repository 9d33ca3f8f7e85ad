#pragma once
// The system-font registry: for every font file of the system's font folders (keyed by its name
// without folder and extension, compared byte by byte) and every face in it, the family and style
// names and FreeType's style and face flags, so the font code need not open system files to learn
// them. The font code owns the registry (created empty at its start-up) and fills it through
// RegisterSystemFonts before every system-font lookup. Main thread; no lock.
#include <cstdint>
#include <map>
#include <string>

struct SystemFontInfo
{
    const char* family = ""; // static strings
    const char* style = "";
    int32_t styleFlags = 0; // 1 italic, 2 bold
    int32_t faceFlags = 0;  // FreeType's face flags
};

typedef std::map<std::string, std::map<int32_t, SystemFontInfo>> SystemFontMap;

// The table's versions, by the system version they serve.
enum SystemFontGroup : int
{
    kSystemFontGroup7_0 = 0, // at least 7.0, below 8.0
    kSystemFontGroup8_0 = 1, // below 8.1
    kSystemFontGroup8_1 = 2, // below 8.2
    kSystemFontGroup8_2 = 3, // 8.2 and later
};

SystemFontGroup ChooseSystemFontGroup(const char* systemVersion);

// Fills an empty registry with the table of the running system's group; a filled one is left as it is.
void RegisterSystemFonts(SystemFontMap& registry);
void RegisterSystemFontGroup(SystemFontMap& registry, SystemFontGroup group);
// Inserts, or overwrites an existing face.
void RegisterSystemFontFace(SystemFontMap& registry, const std::string& fileKey, int32_t faceIndex, const char* family,
                            const char* style, int32_t styleFlags, int32_t faceFlags);

// The first face, in key and face order, of the family and style (exact, case-sensitive).
bool FindSystemFontFace(const SystemFontMap& registry, const char* family, const char* style, std::string* fileKey,
                        int32_t* faceIndex);

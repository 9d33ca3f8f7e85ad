/*
 * Finds the FreeType face that can draw a character, and owns the FreeType library and the map of
 * installed fonts. FindFaceForCharacter tries the font's names and then the general fallback
 * names; for each, LookUpFace searches the font's opened faces, those of its fallback fonts and
 * finally the system map, opening a face only at that last step. The system map is built on first
 * use by scanning the font directories. InitializeFontEngine must have succeeded before faces can
 * be opened, and CleanupFontEngine releases the library and both lists.
 */
#include "Runtime/TexturesText/Fonts/FontEngine.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H
#include <set>

#include "Runtime/Foundation/Files/FileUtilities.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/TexturesText/Fonts/Font.h"
#include "Runtime/TexturesText/Texture/TexturesTextServices.h"

namespace
{
FT_Library g_Library = nullptr;
FT_Memory g_MemoryRecord = nullptr;
SystemFontMap* g_SystemFontMap = nullptr;
std::vector<std::string>* g_FallbackNames = nullptr;

void EngineError(const char* message)
{
    ReportLogMessage(message, 0, "", __LINE__, kLogModeError);
}

// Together with the two functions below, this makes FreeType draw its memory from kMemFont; a
// block obtained through one of them has to be released through the same set.
void* FreeTypeAlloc(FT_Memory, long size)
{
    return NORVO_MALLOC_ALIGNED(kMemFont, size_t(size), 16);
}

void FreeTypeFree(FT_Memory, void* block)
{
    NORVO_FREE(kMemFont, block);
}

void* FreeTypeRealloc(FT_Memory, long, long newSize, void* block)
{
    return NORVO_REALLOC(kMemFont, block, size_t(newSize));
}

// FreeType numbers these flags the other way round (italic 1, bold 2), so they are translated to
// the fonts' bits, bold 1 and italic 2, rather than copied. A bold italic face gives 3.
int StyleBitsOf(FT_Face face)
{
    return ((face->style_flags & FT_STYLE_FLAG_BOLD) ? 1 : 0) | ((face->style_flags & FT_STYLE_FLAG_ITALIC) ? 2 : 0);
}

// The face of (name, style), searched in the font's own map, its fallbacks' maps and the installed
// fonts; a device face opened here is kept in the font's map, opened or not.
FT_Face LookUpFace(const FontFaceKey& key, const std::vector<PPtr<Font>>& fallbacks, FontFaceMap& faceMap)
{
    auto own = faceMap.find(key);
    // A null entry also ends the search: it records an earlier failure to open, and neither the
    // fallbacks nor the file are tried again for this key.
    if (own != faceMap.end())
        return own->second;
    for (const PPtr<Font>& fallback : fallbacks)
    {
        Font* font = fallback.Get();
        if (!font)
            continue;
        auto it = font->GetFaceMap().find(key);
        // The face still belongs to the fallback font. It is not entered in faceMap, as two fonts
        // would then close it.
        if (it != font->GetFaceMap().end())
            return it->second;
    }
    // The first search to get this far scans all font directories, which can be slow.
    const SystemFontMap& system = GetSystemFontMap();
    auto device = system.find(key);
    if (device == system.end() || !g_Library)
        return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(g_Library, device->second.path.c_str(), device->second.faceIndex, &face) != 0)
        face = nullptr;
    faceMap[key] = face;
    return face;
}

// Glyph index 0 is FreeType's sign for a missing character. When the styled face is absent or
// lacks the glyph, the plain face of the same name is tried, so the result may not have the style
// asked for.
FT_Face FaceWithGlyph(const std::string& name, int style, const std::vector<PPtr<Font>>& fallbacks,
                      FontFaceMap& faceMap, int code)
{
    FT_Face face = LookUpFace(FontFaceKey{name, style}, fallbacks, faceMap);
    if (face && FT_Get_Char_Index(face, FT_ULong(code)) != 0)
        return face;
    if (style != 0)
    {
        face = LookUpFace(FontFaceKey{name, 0}, fallbacks, faceMap);
        if (face && FT_Get_Char_Index(face, FT_ULong(code)) != 0)
            return face;
    }
    return nullptr;
}

// Removes the first occurrence wherever it stands, not just at the end: taking " Bold" from "Arial
// Bold Italic" leaves "Arial Italic".
bool StripFirst(std::string& name, const char* part)
{
    const size_t at = name.find(part);
    if (at == std::string::npos)
        return false;
    name.erase(at, std::strlen(part));
    return true;
}

std::string LowerExtension(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a directory, so "/fonts.d/readme" has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::string();
    std::string extension = path.substr(dot + 1);
    // The cast matters because tolower is undefined for negative values, which bytes of non-ASCII
    // names have where char is signed.
    for (char& c : extension)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return extension;
}

std::string BaseName(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

const char* CanonicalStyleName(int style)
{
    static const char* const kNames[] = {"Regular", "Bold", "Italic", "Bold Italic"};
    return kNames[style & 3];
}

void StoreSystemFace(const std::string& family, const std::string& styleName, int style, const std::string& path,
                     int faceIndex)
{
    // One file location is kept per family and style bits. The first face met takes the place, and
    // a later one replaces it only if its style name is the canonical one: "Light" and "Regular"
    // both have style 0, so "Regular" wins whichever comes first.
    const FontFaceKey key{family, style};
    auto it = g_SystemFontMap->find(key);
    if (it == g_SystemFontMap->end())
    {
        (*g_SystemFontMap)[key] = SystemFontLocation{path, faceIndex};
        return;
    }
    const bool same = it->second.path == path && it->second.faceIndex == faceIndex;
    // "Book" is the regular face's name in families such as DejaVu, whose lighter and narrower faces share
    // the regular's style bits and, listed before it, would otherwise stand for it (with fewer scripts).
    const bool canonical = styleName == CanonicalStyleName(style) || (style == 0 && styleName == "Book");
    if (!same && canonical)
        it->second = SystemFontLocation{path, faceIndex};
}
} // namespace

// Returns 0 or a FreeType error; on failure the library pointer is null and the memory record has
// been released. Only one record is remembered for DoneFreeTypeWithMemory, so one library should
// be open at a time.
int InitFreeTypeWithMemory(FT_LibraryRec_** library)
{
    *library = nullptr;
    FT_Memory memory = static_cast<FT_Memory>(NORVO_MALLOC_ALIGNED(kMemFont, sizeof(FT_MemoryRec_), 16));
    if (!memory)
    {
        EngineError("FT_Init_FreeType: cannot allocate memory manager");
        return FT_Err_Unimplemented_Feature;
    }
    memory->user = nullptr;
    memory->alloc = &FreeTypeAlloc;
    memory->free = &FreeTypeFree;
    memory->realloc = &FreeTypeRealloc;
    const FT_Error error = FT_New_Library(memory, library);
    if (error != 0)
    {
        NORVO_FREE(kMemFont, memory);
        *library = nullptr;
        return error;
    }
    // FT_New_Library creates a library without modules; until the font drivers are added here it
    // could open no font.
    FT_Add_Default_Modules(*library);
    g_MemoryRecord = memory;
    return 0;
}

void DoneFreeTypeWithMemory(FT_LibraryRec_* library)
{
    if (!library)
        return;
    // The library releases its own memory through the record's callbacks, so the record must
    // outlive it and is freed second.
    FT_Done_Library(library);
    NORVO_FREE(kMemFont, g_MemoryRecord);
    g_MemoryRecord = nullptr;
}

// Calling again while the library is open does nothing. After a failure g_Library stays null, and
// lookups then find only faces already in the maps.
void InitializeFontEngine()
{
    if (g_Library)
        return;
    if (InitFreeTypeWithMemory(&g_Library) != 0)
    {
        g_Library = nullptr;
        EngineError("Could not initialize FreeType");
    }
}

// Both lists are left null, so a later query builds them again instead of reading freed memory.
void CleanupFontEngine()
{
    ReleaseConversionBitmap();
    DoneFreeTypeWithMemory(g_Library);
    g_Library = nullptr;
    ForgetSystemFontMap();
    NORVO_DELETE(g_FallbackNames, kMemFont);
    g_FallbackNames = nullptr;
}

FT_LibraryRec_* GetFontLibrary()
{
    return g_Library;
}

// FT_Done_Library closes the faces still open, so once the library is gone there is nothing left
// to close and the call does nothing.
void CloseFontFace(FT_FaceRec_* face)
{
    if (face && g_Library)
        FT_Done_Face(face);
}

// Built on first call and freed by CleanupFontEngine, so the reference must not be kept beyond
// that. The order is the order of preference.
const std::vector<std::string>& GetFallbackFontNames()
{
    if (!g_FallbackNames)
        g_FallbackNames =
            NORVO_NEW(std::vector<std::string>, kMemFont,
                      std::vector<std::string>{"Arial", "Arial Unicode MS", "Microsoft Sans Serif", "Microsoft YaHei",
                                               "Gulim", "MS Gothic", "Hiragino Kaku Gothic ProN", "Heiti TC",
                                               "AppleGothic", ".LastResort", "LastResort"});
    return *g_FallbackNames;
}

// Each name is tried as written and then with its style words turned into style bits. "Arial Bold
// Italic" with style 0 is sought first under that full name, then as "Arial" with style 3, then as
// plain "Arial". An earlier name with the glyph beats a later one with a better style. Null means
// no candidate has the character.
FT_FaceRec_* FindFaceForCharacter(const std::vector<std::string>& names, const std::vector<PPtr<Font>>& fallbacks,
                                  FontFaceMap& faceMap, int style, int code)
{
    for (const std::string& name : names)
    {
        if (FT_Face face = FaceWithGlyph(name, style, fallbacks, faceMap, code))
            return face;
        std::string stripped = name;
        int strippedStyle = style;
        if (StripFirst(stripped, " Bold"))
            strippedStyle |= 1;
        if (StripFirst(stripped, " Italic"))
            strippedStyle |= 2;
        if (FT_Face face = FaceWithGlyph(stripped, strippedStyle, fallbacks, faceMap, code))
            return face;
    }
    for (const std::string& name : GetFallbackFontNames())
        if (FT_Face face = FaceWithGlyph(name, style, fallbacks, faceMap, code))
            return face;
    return nullptr;
}

// Keeps the order of the directories, with paths sorted inside each. That order matters, as
// StoreSystemFace favours the first face it meets. Directories that cannot be read are skipped.
std::vector<std::string> ListSystemFontFiles()
{
    std::vector<std::string> directories;
    if (GetTexturesTextServices().systemFontDirectories)
        GetTexturesTextServices().systemFontDirectories(directories);
    std::vector<std::string> files;
    for (const std::string& directory : directories)
    {
        std::set<std::string> contents; // full paths, sorted
        if (!GetFolderContents(directory, contents))
            continue;
        for (const std::string& path : contents)
        {
            const std::string extension = LowerExtension(path);
            if (extension == "ttf" || extension == "ttc" || extension == "otf" || extension == "dfont")
                files.push_back(path);
        }
    }
    return files;
}

void BuildSystemFontMap()
{
    // Has to exist before the loop, since StoreSystemFace writes to it unchecked. It stays in
    // place even if no font is found, so the scan is not repeated on each lookup.
    if (!g_SystemFontMap)
        g_SystemFontMap = NORVO_NEW(SystemFontMap, kMemFont);
    const TexturesTextServices& services = GetTexturesTextServices();
    for (const std::string& path : ListSystemFontFiles())
    {
        std::vector<SystemFontFaceFacts> table;
        // A file known to the service's table, looked up by name without directory or extension,
        // is entered from those facts and never opened here.
        if (services.lookUpSystemFontFile && services.lookUpSystemFontFile(BaseName(path).c_str(), table))
        {
            for (const SystemFontFaceFacts& facts : table)
            {
                // Faces with fixed bitmaps only are left out, as they cannot be rendered at an
                // arbitrary size.
                if (!(facts.faceFlags & FT_FACE_FLAG_SCALABLE))
                    continue;
                const int style = ((facts.styleFlags & FT_STYLE_FLAG_BOLD) ? 1 : 0) |
                                  ((facts.styleFlags & FT_STYLE_FLAG_ITALIC) ? 2 : 0);
                StoreSystemFace(facts.family, facts.style, style, path, facts.faceIndex);
            }
            continue;
        }
        if (!g_Library)
            continue;
        // Starts at 1 so that face 0 is opened; that face then tells the real count, which is
        // above 1 for collections. If face 0 cannot be opened, the loop ends there.
        long faceCount = 1;
        for (long j = 0; j < faceCount; ++j)
        {
            FT_Face face = nullptr;
            if (FT_New_Face(g_Library, path.c_str(), FT_Long(j), &face) != 0)
                continue;
            faceCount = face->num_faces;
            if (face->family_name && (face->face_flags & FT_FACE_FLAG_SCALABLE))
                StoreSystemFace(face->family_name, face->style_name ? face->style_name : "", StyleBitsOf(face), path,
                                int(j));
            // The scan keeps only path and face index; LookUpFace opens the face again when a font
            // needs it.
            FT_Done_Face(face);
        }
    }
}

const SystemFontMap& GetSystemFontMap()
{
    if (!g_SystemFontMap)
        BuildSystemFontMap();
    return *g_SystemFontMap;
}

// Ends the life of any reference from GetSystemFontMap; the next call there scans the directories
// anew. Faces already opened stay in their fonts' maps.
void ForgetSystemFontMap()
{
    NORVO_DELETE(g_SystemFontMap, kMemFont);
    g_SystemFontMap = nullptr;
}

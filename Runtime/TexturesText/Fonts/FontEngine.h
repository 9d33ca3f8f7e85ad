#pragma once
// The font engine over FreeType: one library for the process (from the Font class's start-up to its
// cleanup, with engine allocations under label "Font"), the search for a face that has a character
// (the font's names, its fallback fonts, the device's installed fonts, a fixed list of fallback
// family names), and the installed-font map, built on first need from the platform's font folders
// and system-font table. Main thread only; the state is unguarded process-wide state.
#include <string>
#include <vector>

#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/TexturesText/Fonts/FontFaceKey.h"

class Font;
struct FT_LibraryRec_;

struct SystemFontLocation
{
    std::string path;
    int faceIndex = 0;
};
typedef std::map<FontFaceKey, SystemFontLocation> SystemFontMap;

void InitializeFontEngine();
void CleanupFontEngine();
// Null when FreeType could not start.
FT_LibraryRec_* GetFontLibrary();
void CloseFontFace(FT_FaceRec_* face);
// The process-wide bitmap that glyphs of other pixel modes are converted into.
void ReleaseConversionBitmap();

// FreeType error code; 0 on success.
int InitFreeTypeWithMemory(FT_LibraryRec_** library);
void DoneFreeTypeWithMemory(FT_LibraryRec_* library);

FT_FaceRec_* FindFaceForCharacter(const std::vector<std::string>& names, const std::vector<PPtr<Font>>& fallbacks,
                                  FontFaceMap& faceMap, int style, int code);
const std::vector<std::string>& GetFallbackFontNames();
std::vector<std::string> ListSystemFontFiles();
void BuildSystemFontMap();
// Built on first need; lives until cleanup.
const SystemFontMap& GetSystemFontMap();
// Drops the map so the next look-up builds it again (tests that change the installed fonts).
void ForgetSystemFontMap();

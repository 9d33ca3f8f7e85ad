/*
 * Answers two questions of the font code, which folders to search and which faces a font file has,
 * through two slots of the shared service table. Face look-ups read one registry, filled on
 * demand; folder look-ups walk the disk anew on each call. Both functions are private to this
 * code, so InstallSystemFontServices must run before they can be reached.
 */
#include "Runtime/PlatformIOS/SystemFonts/SystemFontServices.h"

#include <set>

#include "Runtime/Foundation/Files/FileUtilities.h"
#include "Runtime/PlatformIOS/SystemFonts/SystemFontMap.h"
#include "Runtime/TexturesText/Texture/TexturesTextServices.h"

namespace
{
SystemFontMap g_Registry;

void AddFolders(const std::string& folder, std::vector<std::string>& out, int depth)
{
    // Deep enough for the installed layout (root/format/family); a link loop stops here too.
    if (depth > 6 || !IsDirectory(folder))
        return;
    // Added before its contents are read, so a parent precedes its children and a folder that
    // can't be listed still counts.
    out.push_back(folder);
    std::set<std::string> contents;
    if (!GetFolderContents(folder, contents))
        return;
    for (const std::string& path : contents)
        if (IsDirectory(path))
            AddFolders(path, out, depth + 1);
}

void InstalledFontDirectories(std::vector<std::string>& folders)
{
    folders = GetSystemFontDirectories({"/usr/share/fonts", "/usr/local/share/fonts"});
}

bool LookUpSystemFontFile(const char* fileBaseName, std::vector<SystemFontFaceFacts>& faces)
{
    // Asked on each look-up, so the registry comes back by itself after ResetSystemFontServices.
    RegisterSystemFonts(g_Registry);
    auto file = g_Registry.find(fileBaseName);
    if (file == g_Registry.end())
        return false;
    // Cleared only on a hit: a miss leaves the caller's list as it was.
    faces.clear();
    for (const auto& face : file->second)
    {
        SystemFontFaceFacts facts;
        facts.faceIndex = face.first;
        facts.family = face.second.family;
        facts.style = face.second.style;
        facts.styleFlags = face.second.styleFlags;
        facts.faceFlags = face.second.faceFlags;
        faces.push_back(facts);
    }
    return true;
}
} // namespace

std::vector<std::string> GetSystemFontDirectories(const std::vector<std::string>& roots)
{
    std::vector<std::string> folders;
    for (const std::string& root : roots)
        AddFolders(root, folders, 0);
    return folders;
}

void InstallSystemFontServices()
{
    // Read, changed and written back, so the other slots keep their values.
    TexturesTextServices services = GetTexturesTextServices();
    services.systemFontDirectories = &InstalledFontDirectories;
    services.lookUpSystemFontFile = &LookUpSystemFontFile;
    SetTexturesTextServices(services);
}

void ResetSystemFontServices()
{
    g_Registry.clear();
}

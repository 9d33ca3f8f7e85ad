// The process-wide texture settings: master mip limit, anisotropy mode and limits, screen-read
// permission, and the loops that re-apply or re-upload every loaded texture when they change.
#include <vector>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/TexturesText/Sprites/Sprite.h"
#include "Runtime/TexturesText/Texture/Texture.h"
#include "Runtime/TexturesText/Texture/TexturesTextServices.h"

namespace
{
const int kDefaultForcedMinimumAniso = 9;
const int kDefaultGlobalMaximumAniso = 16;

// The member defaults are also the reset state. The forced minimum and global maximum are what was
// asked for; the user limits are the pair in force, derived from them and the mode.
struct TextureGlobalSettings
{
    int masterTextureLimit = 0;
    int anisoMode = kAnisoModePerTexture;
    int forcedMinimumAniso = kDefaultForcedMinimumAniso;
    int globalMaximumAniso = kDefaultGlobalMaximumAniso;
    int userMinAniso = 1;
    int userMaxAniso = kDefaultGlobalMaximumAniso;
    bool screenReadAllowed = true;
};

TextureGlobalSettings gTextureSettings;

// Loaded textures of every class derived from Texture; the procedural textures reload through
// their materials instead when skipProcedural is set.
std::vector<Texture*> FindLoadedTextures(bool skipProcedural)
{
    std::vector<Object*> objects;
    Object::FindObjectsOfType(ClassID::kTexture, &objects, false);
    std::vector<Texture*> textures;
    for (Object* object : objects)
        if (!skipProcedural || object->GetCachedClassID() != ClassID::kProceduralTexture)
            textures.push_back(static_cast<Texture*>(object));
    return textures;
}

// The service is optional; when it is not set, procedural materials are not reloaded.
void ReloadProceduralMaterials(bool unload, bool load)
{
    if (GetTexturesTextServices().reloadProceduralMaterials)
        GetTexturesTextServices().reloadProceduralMaterials(unload, load);
}
} // namespace

void Texture::SetMasterTextureLimit(int limit, bool reloadTextures)
{
    if (gTextureSettings.masterTextureLimit == limit)
        return;
    // Must be stored before the loop, because the uploads read the limit to decide how many levels
    // to skip.
    gTextureSettings.masterTextureLimit = limit;
    if (!reloadTextures)
        return;
    for (Texture* texture : FindLoadedTextures(true))
    {
        texture->UnloadFromGfxDevice(false);
        texture->UploadToGfxDevice();
    }
    ReloadProceduralMaterials(true, true);
    MarkAllSpritesDirty();
}

int Texture::GetMasterTextureLimit()
{
    return gTextureSettings.masterTextureLimit;
}

// Turns the mode into a pair of limits and applies the settings of every loaded texture again.
// With the default limits, forced gives 9 to 16, per texture gives 1 to 16, and any other mode
// gives 1 to 1. An unchanged mode is ignored unless force is set.
void Texture::SetAnisotropicFilteringMode(int mode, bool force)
{
    if (gTextureSettings.anisoMode == mode && !force)
        return;
    gTextureSettings.anisoMode = mode;
    if (mode == kAnisoModeForced)
        SetUserAnisoLimits(gTextureSettings.forcedMinimumAniso, gTextureSettings.globalMaximumAniso);
    else if (mode == kAnisoModePerTexture)
        SetUserAnisoLimits(1, gTextureSettings.globalMaximumAniso);
    else
        SetUserAnisoLimits(1, 1);
    // Procedural textures are included here, since only their settings are applied again and no
    // pixels are reloaded.
    for (Texture* texture : FindLoadedTextures(false))
        texture->ApplySettings();
}

int Texture::GetAnisotropicFilteringMode()
{
    return gTextureSettings.anisoMode;
}

// Passing -1 selects the default, 9 for the minimum and 16 for the maximum. The replacement
// happens before the comparison, so -1 counts as unchanged when the default is already set.
void Texture::SetGlobalAnisotropicFilteringLimits(int forcedMinimum, int globalMaximum)
{
    if (forcedMinimum == -1)
        forcedMinimum = kDefaultForcedMinimumAniso;
    if (globalMaximum == -1)
        globalMaximum = kDefaultGlobalMaximumAniso;
    if (gTextureSettings.forcedMinimumAniso == forcedMinimum && gTextureSettings.globalMaximumAniso == globalMaximum)
        return;
    gTextureSettings.forcedMinimumAniso = forcedMinimum;
    gTextureSettings.globalMaximumAniso = globalMaximum;
    // The mode itself has not changed, so without force the call would return early and the new
    // limits would not reach the textures.
    SetAnisotropicFilteringMode(gTextureSettings.anisoMode, true);
}

// The checks only log: both values are stored as given and are not clamped.
void Texture::SetUserAnisoLimits(int minimum, int maximum)
{
    gTextureSettings.userMinAniso = minimum;
    gTextureSettings.userMaxAniso = maximum;
    if (minimum <= 0)
        NORVO_ERROR("gUserMinAniso < 1");
    if (maximum > kDefaultGlobalMaximumAniso)
        NORVO_ERROR("gUserMaxAniso > 16");
}

void Texture::GetUserAnisoLimits(int& minimum, int& maximum)
{
    minimum = gTextureSettings.userMinAniso;
    maximum = gTextureSettings.userMaxAniso;
}

void Texture::SetScreenReadAllowed(bool allowed)
{
    gTextureSettings.screenReadAllowed = allowed;
}

bool Texture::IsScreenReadAllowed()
{
    return gTextureSettings.screenReadAllowed;
}

// Unload and load can be asked for separately or together; with both, each texture is unloaded and
// uploaded again before the next one is handled.
void Texture::ReloadAllTextures(bool unload, bool load, bool forceUnloadAll)
{
    for (Texture* texture : FindLoadedTextures(true))
    {
        if (unload)
        {
            texture->UnloadFromGfxDevice(forceUnloadAll);
            texture->DetachTexEnvUsers();
        }
        if (load)
            texture->UploadToGfxDevice();
    }
    ReloadProceduralMaterials(unload, load);
    MarkAllSpritesDirty();
}

// Restores the values only; loaded textures are not updated.
void Texture::ResetGlobalSettings()
{
    gTextureSettings = TextureGlobalSettings();
}

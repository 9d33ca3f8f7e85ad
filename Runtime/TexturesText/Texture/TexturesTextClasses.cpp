#include "Runtime/TexturesText/Texture/TexturesTextClasses.h"

#include "Runtime/TexturesText/Fonts/Font.h"
#include "Runtime/TexturesText/Lightmaps/LightProbeGroup.h"
#include "Runtime/TexturesText/Lightmaps/LightmapSettings.h"
#include "Runtime/TexturesText/Sprites/Sprite.h"
#include "Runtime/TexturesText/Texture/Cubemap.h"
#include "Runtime/TexturesText/Texture/RenderTexture.h"
#include "Runtime/TexturesText/Texture/SparseTexture.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"
#include "Runtime/TexturesText/Texture/Texture3D.h"

void RegisterTexturesTextClasses()
{
    NORVO_REGISTER_CLASS(Texture);
    NORVO_REGISTER_CLASS(Texture2D);
    NORVO_REGISTER_CLASS(Cubemap);
    NORVO_REGISTER_CLASS(Texture3D);
    NORVO_REGISTER_CLASS(SparseTexture);
    NORVO_REGISTER_CLASS(RenderTexture);
    NORVO_REGISTER_CLASS(LightmapSettings);
    NORVO_REGISTER_CLASS(LightProbeGroup);
    NORVO_REGISTER_CLASS(Sprite);
    NORVO_REGISTER_CLASS_WITH_CALLBACKS(Font, &Font::InitializeClass, nullptr, &Font::CleanupClass);
}

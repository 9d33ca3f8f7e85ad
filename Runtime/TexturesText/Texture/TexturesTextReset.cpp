#include "Runtime/TexturesText/Texture/TexturesTextReset.h"

#include "Runtime/TexturesText/Builtin/BuiltinTextures.h"
#include "Runtime/TexturesText/Fonts/Font.h"
#include "Runtime/TexturesText/Matrices/MatrixStack.h"
#include "Runtime/TexturesText/Screen/ScreenManager.h"
#include "Runtime/TexturesText/Texture/RenderTexture.h"
#include "Runtime/TexturesText/Texture/TemporaryRenderTexturePool.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"
#include "Runtime/TexturesText/Texture/TextureIdMap.h"
#include "Runtime/TexturesText/Texture/TexturesTextServices.h"

void ResetTexturesTextGlobals()
{
    Texture::ResetGlobalSettings();
    TextureIdMap::Clear();
    Texture2D::ClearIntegrationQueue();
    SetTexturesTextServices(TexturesTextServices());
    RenderTexture::SetEnabled(true);
    ReleaseTemporaryRenderTexturePool();
    ResetBuiltinTextures();
    ReleaseScreenManager();
    ResetFontFrameCounter();
    ResetMatrixStacks();
}

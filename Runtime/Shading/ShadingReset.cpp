#include "Runtime/Shading/ShadingReset.h"

#include "Runtime/Shading/FastPropertyName.h"
#include "Runtime/Shading/PassRenderState.h"
#include "Runtime/Shading/ShaderKeywords.h"
#include "Runtime/Shading/ShaderPropertyGlobals.h"
#include "Runtime/TexturesText/Texture/DefaultTextures.h"

void ResetShadingGlobals()
{
    CleanupShaderPropertyGlobals();
    FastPropertyName::Cleanup();
    CleanupShaderKeywords();
    g_ShaderKeywords.Reset();
    ShaderKit::SetPassStencilEnabled(true);
    ResetDefaultTextureIDs();
}

/*
 * Besides the capabilities and the pool with its frame count, a reset also forgets the transform
 * feedback programs and the texture conversion warnings.
 */
#include "Runtime/GfxDevices/GLES30/GLES30GlobalsReset.h"

#include "Runtime/GfxDevices/GLES30/DataBufferPoolGLES30.h"
#include "Runtime/GfxDevices/GLES30/GraphicsCapsGLES30.h"
#include "Runtime/GfxDevices/GLES30/TextureUploadGLES3.h"
#include "Runtime/GfxDevices/GLES30/TransformFeedbackSkinningInfo.h"

void ResetGLES30Globals()
{
    ResetGraphicsCapsGLES30();
    DataBufferPoolGLES30::GetPool().Reset();
    ForgetTransformFeedbackPrograms();
    ForgetTextureConversionWarningsGLES3();
}

/*
 * Allocates the texture under the caller's label and gives it an instance id, then sets defaults
 * before AwakeFromLoad runs on them.
 */
#include "Runtime/TexturesText/Texture/LowerResBlitTexture.h"

#include "Runtime/Foundation/Memory/MemoryMacros.h"

LowerResBlitTexture* LowerResBlitTexture::Create(AwakeFromLoadMode mode, MemLabel label)
{
    LowerResBlitTexture* texture = NORVO_NEW(LowerResBlitTexture, label, label);
    Object::AssignNewInstanceID(texture);
    texture->ResetToDefaults();
    texture->AwakeFromLoad(mode);
    return texture;
}

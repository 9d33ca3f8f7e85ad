#pragma once
// Checks shared by the texture bindings.
#include <cstdint>

#include "Runtime/Bindings/BindingFrame.h"

class Texture2D;

// False, with NorvoException pending, when scripts may not touch the texture's pixel memory.
bool RaiseUnlessReadable(const Texture2D& texture);

// `this` of a pixel binding: null (with an exception pending) when gone or not readable.
template <class T> T* ReadableTextureOrThrow(ScriptingObject* self)
{
    T* texture = ScriptingObjectToObjectOrThrow<T>(self);
    return texture && RaiseUnlessReadable(*texture) ? texture : nullptr;
}

// The number of colours a block read of blockWidth × blockHeight needs, or -1 (with the error logged)
// when the block cannot lie inside the level: a negative side, or more pixels than the level holds.
int64_t BlockPixelCount(const Texture2D& texture, int blockWidth, int blockHeight, int mipLevel);

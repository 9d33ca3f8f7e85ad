#pragma once
// What the client hands out for texture combiners: copies of the stages, and the real device's
// handle, which the worker fills when it replays the creation and frees with the record.
#include <vector>

#include "Runtime/GfxDevices/GfxDeviceTypes.h"
#include "Runtime/Shading/TextureStage.h"

struct ThreadedTextureCombiners
{
    TextureCombinersHandle handle = nullptr;
    std::vector<ShaderKit::TextureStage> stages;
};

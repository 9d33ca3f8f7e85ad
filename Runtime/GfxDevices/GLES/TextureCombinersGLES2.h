#pragma once
// The fixed-function texture stages of a pass as the OpenGL ES 2 device keeps them between
// CreateTextureCombiners and DeleteTextureCombiners (the handle points to one; the device owns it).
#include <vector>

#include "Runtime/Shading/TextureStage.h"

struct TextureCombinersGLES2
{
    int count = 0;
    std::vector<ShaderKit::TextureStage> stages; // a copy: the pass may go first
};

#pragma once
// The fixed-function part of a pass's state: fog, lighting, material colours and the constant
// vertex colour, each value a constant or a property resolved when the pass is applied. While the
// device records a display list the property references are recorded instead of their values.
#include "Runtime/Shading/ShaderValues.h"

class GfxDevice;

namespace ShaderKit
{
class PropertySheet;

struct PassFixedFunction
{
    // Fog first of a pass's state. globalFogMode: the render settings' mode, used when fogMode is -1.
    void ApplyFog(int globalFogMode, const PropertySheet* sheet, GfxDevice& device) const;
    // After the programs: lighting, the material (when lit or drawn by a vertex program), the colour.
    void ApplyLightingAndColor(bool hasVertexProgram, const PropertySheet* sheet, GfxDevice& device) const;

    FloatVal alphaTestRef, shininess;
    VectorVal color{0, 0, 0, 1};
    VectorVal matDiffuse{0, 0, 0, 1}, matAmbient{0, 0, 0, 1}, matSpecular{0, 0, 0, 1}, matEmission{0, 0, 0, 1};
    bool lighting = false;
    bool separateSpecular = false;
    FloatVal fogStart{0.0f}, fogEnd{1.0f}, fogDensity{1.0f};
    VectorVal fogColor{0, 0, 0, 0};
    int fogMode = 0;       // -1 the global fog mode, 0 off
    int colorMaterial = 0; // 0 off
};
} // namespace ShaderKit

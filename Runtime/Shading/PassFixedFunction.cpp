/*
 * Sends a pass's fog, lighting, material and vertex colour to the device. Each group takes one of
 * two routes: while a display list is recorded, the unresolved values go to a Record call together
 * with the sheet; otherwise they are resolved against the sheet here and set at once.
 */
#include "Runtime/Shading/PassFixedFunction.h"

#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceTypes.h"

namespace ShaderKit
{
void PassFixedFunction::ApplyFog(int globalFogMode, const PropertySheet* sheet, GfxDevice& device) const
{
    // With fogMode -1 and a global mode of 2 the pass gets mode 2; a pass mode of 0 turns fog off
    // whatever the global mode is.
    const int mode = fogMode == -1 ? globalFogMode : fogMode;
    if (mode == 0)
    {
        device.DisableFog();
        return;
    }
    if (device.IsRecording())
    {
        // The mode is already decided, so it is recorded as a constant.
        device.RecordEnableFog(FloatVal(float(mode)), fogStart, fogEnd, fogDensity, fogColor, sheet);
        return;
    }
    GfxFogParams fog;
    fog.fogMode = mode;
    fogColor.Resolve(sheet, fog.fogColor);
    fog.fogStart = fogStart.Resolve(sheet);
    fog.fogEnd = fogEnd.Resolve(sheet);
    fog.fogDensity = fogDensity.Resolve(sheet);
    device.EnableFog(fog);
}

void PassFixedFunction::ApplyLightingAndColor(bool hasVertexProgram, const PropertySheet* sheet,
                                              GfxDevice& device) const
{
    device.SetFFLighting(lighting, separateSpecular, colorMaterial);
    const bool recording = device.IsRecording();
    // An unlit pass without a vertex program leaves the device's material as it was; the constant
    // colour below is set in either case.
    if (lighting || hasVertexProgram)
    {
        if (recording)
            device.RecordSetMaterial(matAmbient, matDiffuse, matSpecular, matEmission, shininess, sheet);
        else
        {
            float ambient[4], diffuse[4], specular[4], emission[4];
            matAmbient.Resolve(sheet, ambient);
            matDiffuse.Resolve(sheet, diffuse);
            matSpecular.Resolve(sheet, specular);
            matEmission.Resolve(sheet, emission);
            device.SetMaterial(ambient, diffuse, specular, emission, shininess.Resolve(sheet));
        }
    }
    if (recording)
        device.RecordSetColor(color, sheet);
    else
    {
        float resolved[4];
        color.Resolve(sheet, resolved);
        device.SetColor(resolved);
    }
}
} // namespace ShaderKit

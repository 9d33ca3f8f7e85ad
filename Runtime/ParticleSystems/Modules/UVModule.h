#pragma once
// Texture sheet animation: a texture of tilesX × tilesY frames, read left to right and top to
// bottom. For each particle it writes a sheet index in [0, 1), the way through the whole sheet (or
// through one row), from which the renderer takes the frame, the next frame and their blend.
#include <cstddef>

#include "Runtime/ParticleSystems/MinMaxCurve.h"
#include "Runtime/ParticleSystems/Modules/ParticleSystemModule.h"

class ParticleBuffer;

class UVModule : public ParticleSystemModule
{
  public:
    enum AnimationType
    {
        kWholeSheet = 0,
        kSingleRow = 1,
    };

    UVModule() : ParticleSystemModule(false) {}
    static void Update(const UVModule& module, const ParticleBuffer& buffer, float* sheetIndices, size_t first,
                       size_t end);
    void GetNumTiles(int& outTilesX, int& outTilesY) const;
    void CheckConsistency();

    static const char* GetTypeString() { return "UVModule"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    MinMaxCurve frameOverTime;
    int tilesX = 1;
    int tilesY = 1;
    int animationType = kWholeSheet;
    int rowIndex = 0;
    float cycles = 1;
    bool randomRow = true;
};

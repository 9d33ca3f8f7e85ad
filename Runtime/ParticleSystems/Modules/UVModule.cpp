/*
 * Evaluates the frame curve at each particle's age, multiplies by the cycle count and keeps the
 * fraction, so the animation wraps. For the whole sheet that fraction is the result; for a single
 * row it is squeezed into the band of that row. Update guards the tile counts itself but takes
 * `cycles` and `rowIndex` as stored, so CheckConsistency has to bring those into range first.
 */
#include "Runtime/ParticleSystems/Modules/UVModule.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/ParticleSystems/MinMaxCurveTransfer.h"
#include "Runtime/ParticleSystems/ParticleAxisCurves.h"
#include "Runtime/ParticleSystems/ParticleBuffer.h"
#include "Runtime/ParticleSystems/ParticleRandom.h"

namespace
{
// Separate offsets keep the frame draw and the row draw of one particle from being the same
// number.
constexpr uint32_t kFrameRandomOffset = 0x13740583;
constexpr uint32_t kRowRandomOffset = 0xaf502044;

// std::floor by truncation, in a form a loop can run several at a time: floats from 2^23 up are whole
// already (and NaN passes through); the sign keeps floor(-0) at -0.
float Floor(float v)
{
    const bool small = std::fabs(v) < 8388608.0f;
    // The conversion below runs for every input, and converting NaN or a value beyond int32_t is
    // undefined, so those are replaced by 0 first.
    const float inRange = small ? v : 0.0f;
    float whole = float(int32_t(inRange));
    // Truncation goes towards zero, so negative fractions need one less: -1.25 truncates to -1 and
    // becomes -2.
    whole = whole > inRange ? whole - 1.0f : whole;
    return small ? std::copysign(whole, v) : v;
}
} // namespace

void UVModule::Update(const UVModule& module, const ParticleBuffer& buffer, float* sheetIndices, size_t first,
                      size_t end)
{
    // An unknown type leaves `sheetIndices` untouched.
    if (module.animationType != kWholeSheet && module.animationType != kSingleRow)
        return;
    const int tilesX = std::max(1, module.tilesX);
    const int tilesY = std::max(1, module.tilesY);
    // The share of the sheet one row covers: 4 × 2 tiles give 4 × 1/8 = 0.5. With rowIndex 1,
    // fixedRow is then floor(2 × 0.5) = 1.
    const float rowHeight = float(tilesX) * (1.0f / float(tilesX * tilesY));
    const float fixedRow = std::floor(float(tilesY) * (rowHeight * float(module.rowIndex)));
    const MinMaxCurve& curve = module.frameOverTime;
    const float cycles = module.cycles;
    const bool wholeSheet = module.animationType == kWholeSheet;
    // A single curve or a constant needs no draw: its value does not depend on it.
    const bool random = IsRandomCurve(curve);
    const float* lifetime = buffer.lifetime.data();
    const float* startLifetime = buffer.startLifetime.data();
    if (wholeSheet && curve.minMaxState == kMMCCurve && curve.isOptimized)
    {
        const TwoSegmentEvaluator evaluate(curve.maxPolynomial);
        for (size_t i = first; i < end; ++i)
        {
            float age = (startLifetime[i] - lifetime[i]) / startLifetime[i];
            age = age != age ? 0.0f : age;
            const float v = cycles * evaluate(age);
            // With 3 cycles and a curve value of 0.5, v is 1.5 and m is 0.5. A v of exactly 1
            // wraps to 0, the first frame.
            const float m = v - Floor(v);
            sheetIndices[i] = m < 1.0f ? m : 0.0f; // 1 from rounding of a tiny negative v
        }
        return;
    }
    for (size_t i = first; i < end; ++i)
    {
        float age = (startLifetime[i] - lifetime[i]) / startLifetime[i];
        if (age != age)
            age = 0;
        const float r = random ? GenerateRandom(buffer.randomSeed[i], kFrameRandomOffset) : 0.0f;
        const float v = cycles * curve.Evaluate(age, r);
        float m = v - std::floor(v);
        // Written as a negation so that NaN becomes 0 too.
        if (!(m < 1.0f)) // rounding of a tiny negative v
            m = 0;
        if (wholeSheet)
        {
            sheetIndices[i] = m;
            continue;
        }
        float row = fixedRow;
        // The draw depends on the seed alone, not on age, so a particle stays in its row while its
        // frames advance.
        if (module.randomRow)
        {
            // The largest draw (1) would pick the row past the last one.
            row = std::floor(float(tilesY) * GenerateRandom(buffer.randomSeed[i], kRowRandomOffset));
            row = std::min(row, float(tilesY - 1));
        }
        const float t = rowHeight * row;
        // Blends from the row's start to its end: rowHeight 0.5, row 1 and m 0.25 give 0.5 × 0.75
        // + 0.25 × 1 = 0.625.
        sheetIndices[i] = t * (1.0f - m) + m * (rowHeight + t);
    }
}

void UVModule::GetNumTiles(int& outTilesX, int& outTilesY) const
{
    outTilesX = tilesX;
    outTilesY = tilesY;
}

void UVModule::CheckConsistency()
{
    animationType = std::min(std::max(animationType, 0), 1);
    tilesX = tilesX < 2 ? 1 : tilesX;
    tilesY = tilesY < 2 ? 1 : tilesY;
    // Whole cycles only: 2.9 becomes 2, and anything below 2, or NaN, becomes 1.
    cycles = std::trunc(cycles);
    if (!(cycles >= 2))
        cycles = 1;
    // Depends on `tilesY` having been raised to at least 1 above; otherwise the upper limit could
    // be negative.
    rowIndex = std::min(std::max(rowIndex, 0), tilesY - 1);
    frameOverTime.SetScalar(std::min(std::max(frameOverTime.GetScalar(), 0.0f), 1.0f));
    // Comes after the scalar is clamped, so the build sees the final value.
    frameOverTime.BuildOptimizedCurves();
}

template <class TransferFunction> void UVModule::Transfer(TransferFunction& transfer)
{
    ParticleSystemModule::Transfer(transfer);
    transfer.Transfer(frameOverTime, "frameOverTime");
    transfer.Transfer(tilesX, "tilesX");
    transfer.Transfer(tilesY, "tilesY");
    transfer.Transfer(animationType, "animationType");
    transfer.Transfer(rowIndex, "rowIndex");
    transfer.Transfer(cycles, "cycles");
    transfer.Transfer(randomRow, "randomRow");
    transfer.Align();
}

template void UVModule::Transfer<TypeTreeTransfer>(TypeTreeTransfer&);
template void UVModule::Transfer<StreamedBinaryRead>(StreamedBinaryRead&);
template void UVModule::Transfer<StreamedBinaryWrite>(StreamedBinaryWrite&);
template void UVModule::Transfer<RemapPPtrTransfer>(RemapPPtrTransfer&);

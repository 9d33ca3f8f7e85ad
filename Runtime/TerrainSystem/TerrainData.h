#pragma once
// The terrain asset (class id 156), as far as terrain colliders need it: a square heightmap of
// `resolution` samples per side and its scale (metres between samples along X and Z, metres of the
// highest height along Y). Heights are 0..1 of that, kept as 0..32766. Main thread only.
#include <cstdint>
#include <vector>

#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Objects/Core/NamedObject.h"

namespace PhysicsKit
{
class HeightField;
struct HeightFieldDescription;
} // namespace PhysicsKit

class TerrainData : public NamedObject
{
    NORVO_DECLARE_OBJECT_CLASS(TerrainData, ClassID::kTerrainData, NamedObject)
    NORVO_DECLARE_TRANSFER()

  public:
    static constexpr int kMinResolution = 2;
    static constexpr int kMaxResolution = 4097;
    static const int kMaxSample = 32766;

    explicit TerrainData(MemLabel label);
    ~TerrainData() override;

    void ResetToDefaults() override;
    // A loaded heightmap whose sample count does not match its resolution is logged and made flat.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    int GetResolution() const { return m_Resolution; }
    // A new resolution starts a flat heightmap; outside 2..4097 it is logged and clamped.
    void SetResolution(int resolution);
    const Vector3f& GetScale() const { return m_Scale; }
    void SetScale(const Vector3f& scale) { m_Scale = scale; }
    // scale x (resolution - 1) along X and Z, the scale's Y along Y.
    Vector3f GetSize() const;
    void SetSize(const Vector3f& size);

    // 0..1 of the height scale at sample (x, z); 0 outside the map.
    float GetHeight(int x, int z) const;
    // Writes a width x depth block of 0..1 heights (row by row along X) at (x, z); false, with an
    // error, when the block leaves the map.
    bool SetHeights(int x, int z, int width, int depth, const float* heights);

    // The kit grid of the heightmap (rows along Z, columns along X), and the scale that turns its
    // samples into metres.
    void GetHeightFieldDescription(PhysicsKit::HeightFieldDescription& description) const;
    Vector3f GetHeightFieldScale() const;

  private:
    int m_Resolution;
    Vector3f m_Scale;
    std::vector<int16_t> m_Heights; // resolution x resolution, row by row along X
};

#pragma once
// Baked light probes: spherical-harmonics lighting sampled at points in space, with the cells
// (tetrahedra inside the probes' convex hull, extruded hull faces outside it) that a lookup walks to
// blend the corners of the cell holding a position. The scene's lightmap settings reference the active
// asset; the render loops and scripts look it up through GetLightProbes. Sets read from files are
// checked when they awake: a set whose indices or sizes disagree is logged and cleared, so a lookup
// never reads outside its arrays. Main thread.
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Objects/Core/NamedObject.h"
#include "Runtime/Objects/Serialize/SerializeTraits.h"

class BaseRenderer;

enum : int
{
    kLightProbeCoefficientCount = 27, // nine SH basis functions of bands 0..2, times r, g, b
};

// One probe's coefficients: element k * 3 + c is basis function k of colour channel c.
struct LightProbeCoefficients
{
    static const char* GetTypeString() { return "LightmapData"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    float sh[kLightProbeCoefficientCount];
};

// Row r, column c is e[r][c]. Inner cell: the first three columns map a position relative to corner 3
// to the weights of corners 0..2. Outer cell: row r gives one coefficient of the polynomial in t.
struct LightProbeCellMatrix
{
    static const char* GetTypeString() { return "Matrix3x4f"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    float e[3][4];
};

struct Tetrahedron
{
    NORVO_DECLARE_SERIALIZE(Tetrahedron)

    // Corner probes. indices[3] < 0 marks an outer cell: -1 solves a cubic for t, any other negative
    // value a quadratic.
    int32_t indices[4];
    // Cells across the faces opposite corners 0..3, -1 for none; an outer cell's neighbors[3] is the
    // inner cell across its hull face.
    int32_t neighbors[4];
    LightProbeCellMatrix matrix;
};

class LightProbes : public NamedObject
{
    NORVO_DECLARE_OBJECT_CLASS(LightProbes, ClassID::kLightProbes, NamedObject)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit LightProbes(MemLabel label) : NamedObject(label) {}
    ~LightProbes() override = default;

    // Clears the whole set, with an error, when a file gave indices or sizes that do not fit.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    // Blends the coefficients of the cell holding `position` into `coefficients` (zero outside every
    // cell). `cellIndex` is where the walk starts and, on return, where it ended (-1 with no cells);
    // a start outside the cells falls back to the renderer's remembered cell, which a found cell
    // updates. `weights` are the four corner weights, `t` the outer cell's distance along its rays.
    void GetInterpolatedLightProbe(const Vector3f& position, BaseRenderer* renderer,
                                   float coefficients[kLightProbeCoefficientCount], int& cellIndex, float weights[4],
                                   float& t) const;

    // Replaces the coefficients when `count` is exactly 27 per probe; otherwise logs and keeps them.
    bool SetCoefficients(const float* data, int count);

    // Why the arrays cannot be used together, or an empty string when they can.
    std::string FindInconsistency() const;

    const std::vector<Vector3f>& GetPositions() const { return m_BakedPositions; }
    const std::vector<LightProbeCoefficients>& GetCoefficients() const { return m_BakedCoefficients; }
    const std::vector<Tetrahedron>& GetTetrahedra() const { return m_Tetrahedra; }
    const std::vector<Vector3f>& GetHullRays() const { return m_HullRays; }
    int GetProbeCount() const { return int(m_BakedPositions.size()); }
    int GetCellCount() const { return int(m_Tetrahedra.size()); }

    // Replaces the whole set as a baking tool would hand it over; the same checks as a load apply.
    bool SetBakedData(const std::vector<Vector3f>& positions, const std::vector<LightProbeCoefficients>& coefficients,
                      const std::vector<Tetrahedron>& tetrahedra, const std::vector<Vector3f>& hullRays);

  private:
    bool ValidateOrClear();

    std::vector<Vector3f> m_BakedPositions;
    std::vector<LightProbeCoefficients> m_BakedCoefficients;
    std::vector<Tetrahedron> m_Tetrahedra;
    std::vector<Vector3f> m_HullRays;
};

// The light probes referenced by the current lightmap settings, or null.
LightProbes* GetLightProbes();

// Weights of `position` in one cell: w0..w3 and, for an outer cell, its t (the signed distance to the
// hull face otherwise, when the position lies inside it). Exposed for the walk's tests.
void GetLightProbeCellWeights(const LightProbes& probes, int cell, const Vector3f& position, float weights[4],
                              float& t);

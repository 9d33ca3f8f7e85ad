/*
 * Stores baked light probes and blends their coefficients at a point in space. Loaded or newly set
 * data is checked as a whole, so the lookup can index probes and neighbours without checks of its
 * own. A lookup walks from cell to neighbouring cell, guided by the weights of the point in the
 * current cell, until it settles, then sums the corners' coefficients by those weights. Inner
 * cells are tetrahedra; hull cells have three corners and extend outward along per-probe rays.
 */
#include "Runtime/CameraRendering/Lighting/LightProbes.h"

#include <cmath>
#include <cstring>

#include "Runtime/CameraRendering/BaseRenderer.h"
#include "Runtime/CameraRendering/LightmapShaderState.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Objects/Serialize/TransferFlags.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/TexturesText/Lightmaps/LightmapSettings.h"

NORVO_IMPLEMENT_OBJECT_CLASS(LightProbes)

template <class TransferFunction> void LightProbeCoefficients::Transfer(TransferFunction& transfer)
{
    // Each coefficient is serialized as a separate named field, so these strings are part of the
    // data format and must stay in index order.
    static const char* const kNames[kLightProbeCoefficientCount] = {
        "sh[0]",  "sh[1]",  "sh[2]",  "sh[3]",  "sh[4]",  "sh[5]",  "sh[6]",  "sh[7]",  "sh[8]",
        "sh[9]",  "sh[10]", "sh[11]", "sh[12]", "sh[13]", "sh[14]", "sh[15]", "sh[16]", "sh[17]",
        "sh[18]", "sh[19]", "sh[20]", "sh[21]", "sh[22]", "sh[23]", "sh[24]", "sh[25]", "sh[26]"};
    for (int i = 0; i < kLightProbeCoefficientCount; ++i)
        transfer.Transfer(sh[i], kNames[i]);
}

template <class TransferFunction> void LightProbeCellMatrix::Transfer(TransferFunction& transfer)
{
    // The fourth column is read only for hull cells, as the constant term of their polynomial
    // coefficients.
    static const char* const kNames[3][4] = {
        {"e00", "e01", "e02", "e03"}, {"e10", "e11", "e12", "e13"}, {"e20", "e21", "e22", "e23"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            transfer.Transfer(e[r][c], kNames[r][c]);
}

template <class TransferFunction> void Tetrahedron::Transfer(TransferFunction& transfer)
{
    static const char* const kIndices[4] = {"indices[0]", "indices[1]", "indices[2]", "indices[3]"};
    static const char* const kNeighbors[4] = {"neighbors[0]", "neighbors[1]", "neighbors[2]", "neighbors[3]"};
    for (int i = 0; i < 4; ++i)
        transfer.Transfer(indices[i], kIndices[i]);
    for (int i = 0; i < 4; ++i)
        transfer.Transfer(neighbors[i], kNeighbors[i]);
    transfer.Transfer(matrix, "matrix");
}

template <class TransferFunction> void LightProbes::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_BakedPositions, "bakedPositions", kHideInEditorMask);
    transfer.Transfer(m_BakedCoefficients, "bakedCoefficients");
    transfer.Transfer(m_Tetrahedra, "tetrahedra", kHideInEditorMask);
    transfer.Transfer(m_HullRays, "hullRays", kHideInEditorMask);
}

NORVO_IMPLEMENT_TRANSFER(LightProbes)

void LightProbes::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    ValidateOrClear();
}

// Returns an empty string for usable data, otherwise the first problem found. The lookup relies on
// these index ranges.
std::string LightProbes::FindInconsistency() const
{
    const size_t probes = m_BakedPositions.size();
    const int64_t cells = int64_t(m_Tetrahedra.size());
    if (m_BakedCoefficients.size() != probes)
        return Format("%zu coefficient sets for %zu probes", m_BakedCoefficients.size(), probes);
    if (m_HullRays.size() != probes)
        return Format("%zu hull rays for %zu probes", m_HullRays.size(), probes);
    for (int64_t i = 0; i < cells; ++i)
    {
        const Tetrahedron& cell = m_Tetrahedra[size_t(i)];
        // A negative fourth index marks a hull cell, which has only three corners to check.
        const int corners = cell.indices[3] >= 0 ? 4 : 3;
        for (int c = 0; c < corners; ++c)
            if (cell.indices[c] < 0 || size_t(cell.indices[c]) >= probes)
                return Format("cell %lld refers to probe %d of %zu", (long long)i, cell.indices[c], probes);
        // -1 is allowed and means no cell lies on that side; the walk stops there.
        for (int n = 0; n < 4; ++n)
            if (cell.neighbors[n] < -1 || cell.neighbors[n] >= cells)
                return Format("cell %lld has neighbour %d of %lld", (long long)i, cell.neighbors[n], (long long)cells);
    }
    return std::string();
}

bool LightProbes::ValidateOrClear()
{
    const std::string problem = FindInconsistency();
    if (problem.empty())
        return true;
    NORVO_ERROR_OBJECT(
        Format("Light probes \"%s\" are inconsistent (%s) and were cleared.", GetName(), problem.c_str()),
        GetInstanceID());
    // All four arrays go together, which leaves zero cells, so later lookups return early with
    // zero coefficients.
    m_BakedPositions.clear();
    m_BakedCoefficients.clear();
    m_Tetrahedra.clear();
    m_HullRays.clear();
    return false;
}

bool LightProbes::SetBakedData(const std::vector<Vector3f>& positions,
                               const std::vector<LightProbeCoefficients>& coefficients,
                               const std::vector<Tetrahedron>& tetrahedra, const std::vector<Vector3f>& hullRays)
{
    // The old data is overwritten before the check, so a false result leaves the object empty, not
    // with its previous probes.
    m_BakedPositions = positions;
    m_BakedCoefficients = coefficients;
    m_Tetrahedra = tetrahedra;
    m_HullRays = hullRays;
    return ValidateOrClear();
}

bool LightProbes::SetCoefficients(const float* data, int count)
{
    const int probes = GetProbeCount();
    // count is in floats, not sets: 4 probes of 27 coefficients need 108. The error message
    // divides it back into sets, rounding down. On a mismatch the current coefficients stay.
    if (!data || count != kLightProbeCoefficientCount * probes)
    {
        NORVO_ERROR(Format("Number of coefficient sets (%i) has to be equal to current light probe count (%i).",
                           count / kLightProbeCoefficientCount, probes));
        return false;
    }
    m_BakedCoefficients.resize(size_t(probes));
    if (probes)
        std::memcpy(m_BakedCoefficients.data(), data, sizeof(float) * size_t(count));
    return true;
}

namespace
{
// One real root of t^3 + A t^2 + B t + C = 0.
double SolveCubic(double A, double B, double C)
{
    // Substituting t = x - a removes the squared term and leaves x^3 + 3Qx + 2R = 0; the sign of D
    // then tells the number of real roots.
    const double a = A / 3.0;
    const double Q = B / 3.0 - a * a;
    const double R = a * a * a - a * B / 2.0 + C / 2.0;
    const double D = Q * Q * Q + R * R;
    if (D >= 0)
    {
        double S = std::sqrt(D) - R;
        // pow gives NaN for a negative base with a fractional exponent, so the sign is taken out
        // first. For t^3 - 8 = 0, Q is 0, R is -4 and D is 16, so S is the cube root of 8 and the
        // result 2.
        S = S < 0 ? -std::pow(-S, 1.0 / 3.0) : std::pow(S, 1.0 / 3.0);
        return S - a - Q / S;
    }
    // Three real roots: the angle form picks the largest. Roots 1, 2 and 3 (A -6, B 11, C -6) give
    // a = -2, Q = -1/3 and R = 0, and the result is 3.
    const double r = std::sqrt(-Q * Q * Q);
    const double theta = std::acos(-R / r);
    const double cr = std::cbrt(r);
    return (cr - Q / cr) * std::cos(theta / 3.0) - a;
}

// A nearly zero A falls back to the linear equation, which avoids dividing by it. A 1, B -3, C 2
// gives 2; A 0, B 2, C -6 gives 3. Without a usable root the result is 0, which leaves the hull
// triangle at its base.
float SolveQuadratic(float A, float B, float C)
{
    if (std::fabs(A) >= 1e-5f)
    {
        const float discriminant = B * B - 4 * A * C;
        return discriminant >= 0 ? (std::sqrt(discriminant) - B) * 0.5f / A : 0.0f;
    }
    return std::fabs(B) > 1e-5f ? -C / B : 0.0f;
}

// Barycentric coordinates of p in triangle q0 q1 q2, in the plane that drops the normal's largest axis.
void TriangleWeights(const Vector3f& p, const Vector3f& q0, const Vector3f& q1, const Vector3f& q2, float w[3])
{
    // Barycentric weights survive projection onto an axis plane, and dropping the largest normal
    // axis keeps the projected area, and so det, as large as possible.
    const Vector3f normal = Cross(q1 - q0, q2 - q0);
    const float nx = std::fabs(normal.x), ny = std::fabs(normal.y), nz = std::fabs(normal.z);
    int u = 1, v = 2; // drop x
    if (ny >= nx && ny >= nz)
        u = 0, v = 2;
    else if (nz >= nx && nz >= ny)
        u = 0, v = 1;
    // Indexing from x needs x, y and z to lie next to each other as floats.
    const float* P = &p.x;
    const float* A = &q0.x;
    const float* B = &q1.x;
    const float* C = &q2.x;
    const float det = (B[u] - A[u]) * (C[v] - A[v]) - (C[u] - A[u]) * (B[v] - A[v]);
    const float w1 = ((P[u] - A[u]) * (C[v] - A[v]) - (C[u] - A[u]) * (P[v] - A[v])) / det;
    const float w2 = ((B[u] - A[u]) * (P[v] - A[v]) - (P[u] - A[u]) * (B[v] - A[v])) / det;
    w[0] = 1 - w1 - w2;
    w[1] = w1;
    w[2] = w2;
}

bool AllNonNegative(const float w[4])
{
    // Written so that a NaN weight fails.
    return w[0] >= 0 && w[1] >= 0 && w[2] >= 0 && w[3] >= 0;
}

// neighbors[i] is the cell across from corner i, so the most negative weight names the side to
// leave by. Ties go to the later index: (-1, -1, 1, 2) gives 1.
int NeighbourAcrossSmallest(const float w[4])
{
    if (w[0] < w[1] && w[0] < w[2] && w[0] < w[3])
        return 0;
    if (w[1] < w[2] && w[1] < w[3])
        return 1;
    return w[2] < w[3] ? 2 : 3;
}
} // namespace

void GetLightProbeCellWeights(const LightProbes& probes, int cellIndex, const Vector3f& p, float w[4], float& t)
{
    const Tetrahedron& cell = probes.GetTetrahedra()[size_t(cellIndex)];
    const std::vector<Vector3f>& positions = probes.GetPositions();
    const float(*e)[4] = cell.matrix.e;
    if (cell.indices[3] >= 0)
    {
        // The matrix turns the offset from the fourth corner into the first three weights, and the
        // last makes the sum 1. At that corner itself they are 0, 0, 0, 1. t is not written for
        // inner cells.
        const Vector3f v = p - positions[size_t(cell.indices[3])];
        for (int r = 0; r < 3; ++r)
            w[r] = e[r][0] * v.x + e[r][1] * v.y + e[r][2] * v.z;
        w[3] = 1 - w[0] - w[1] - w[2];
        return;
    }
    const Vector3f& P0 = positions[size_t(cell.indices[0])];
    const Vector3f& P1 = positions[size_t(cell.indices[1])];
    const Vector3f& P2 = positions[size_t(cell.indices[2])];
    const float d = Dot(p - P0, Cross(P2 - P0, P1 - P0));
    t = d;
    // A negative d puts p behind the hull triangle, on the inner side. The weights make slot 3 the
    // smallest, so the walk crosses neighbors[3].
    if (d < 0)
    {
        w[0] = w[1] = w[2] = 0;
        w[3] = -1;
        return;
    }
    const float A = e[0][0] * p.x + e[0][1] * p.y + e[0][2] * p.z + e[0][3];
    const float B = e[1][0] * p.x + e[1][1] * p.y + e[1][2] * p.z + e[1][3];
    const float C = e[2][0] * p.x + e[2][1] * p.y + e[2][2] * p.z + e[2][3];
    // Solves for how far the corners must move along their rays for the triangle's plane to reach
    // p. A fourth index of -1 selects the cubic, other negative values the quadratic.
    t = cell.indices[3] == -1 ? float(SolveCubic(A, B, C)) : SolveQuadratic(A, B, C);
    const std::vector<Vector3f>& rays = probes.GetHullRays();
    const Vector3f Q0 = P0 + rays[size_t(cell.indices[0])] * t;
    const Vector3f Q1 = P1 + rays[size_t(cell.indices[1])] * t;
    const Vector3f Q2 = P2 + rays[size_t(cell.indices[2])] * t;
    TriangleWeights(p, Q0, Q1, Q2, w);
    // No fourth corner takes part, and 0 keeps this slot from failing the non-negative test.
    w[3] = 0;
}

// cellIndex is both the starting guess and the result, so passing the last result back shortens
// the walk.
void LightProbes::GetInterpolatedLightProbe(const Vector3f& position, BaseRenderer* renderer,
                                            float coefficients[kLightProbeCoefficientCount], int& cellIndex,
                                            float weights[4], float& t) const
{
    // The blend below adds to these values, and exits without a cell leave them zero.
    std::memset(coefficients, 0, sizeof(float) * kLightProbeCoefficientCount);
    const int cells = GetCellCount();
    if (cells == 0)
    {
        cellIndex = -1;
        weights[0] = weights[1] = weights[2] = weights[3] = 0;
        return;
    }
    int current = cellIndex;
    // A valid index from the caller wins, then the renderer's hint, then cell 0. The range test
    // also covers a hint kept from a larger probe set.
    if ((current < 0 || current >= cells) && renderer)
        current = renderer->m_LightProbeHint;
    if (current < 0 || current >= cells)
        current = 0;

    int previous = -1, beforePrevious = -1;
    // The step limit ends the walk even if the neighbour links form a loop.
    for (int step = 0; step < cells; ++step)
    {
        GetLightProbeCellWeights(*this, current, position, weights, t);
        // Returning to the cell of two steps ago, as in 5, 8, 5, means the walk is bouncing across
        // one face, so it settles there even with a slightly negative weight.
        if (AllNonNegative(weights) || current == beforePrevious)
            break;
        beforePrevious = previous;
        previous = current;
        current = m_Tetrahedra[size_t(current)].neighbors[NeighbourAcrossSmallest(weights)];
        if (current < 0)
            break;
    }
    cellIndex = current;
    if (current < 0 || current >= cells)
        return;
    // The next lookup for this renderer can start here when its caller has no valid index.
    if (renderer)
        renderer->m_LightProbeHint = current;
    const Tetrahedron& cell = m_Tetrahedra[size_t(current)];
    const int corners = cell.indices[3] >= 0 ? 4 : 3;
    for (int c = 0; c < corners; ++c)
    {
        const float* source = m_BakedCoefficients[size_t(cell.indices[c])].sh;
        for (int k = 0; k < kLightProbeCoefficientCount; ++k)
            coefficients[k] += weights[c] * source[k];
    }
}

// Null without current lightmap settings, so callers must check the result.
LightProbes* GetLightProbes()
{
    const LightmapSettings* settings = GetCurrentLightmapSettings();
    if (!settings)
        return nullptr;
    return PPtr<LightProbes>::FromInstanceID(settings->GetLightProbesInstanceID()).Get();
}

/*
 * Orders particles by view depth and turns each into four view-space vertices, with a size cap
 * that follows depth and a texture frame that follows age. Sorting is a separate step: the quad
 * writer takes particles in array order, so a depth-sorted mode needs the sort to run first with
 * the same matrix. Stretch modes share StretchFactor with the bounds growth, so the length rule
 * stays the same in both. The sort reuses one static scratch, so two sorts must not run at once.
 */
#include "Runtime/ParticleSystems/Legacy/LegacyParticleQuads.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
const float kGroundDepthBias = 0.70710677f;

struct DepthKey
{
    float depth;
    uint32_t index;
    // Ties by index: the order of equal depths is kept without a stable sort's buffer.
    bool operator<(const DepthKey& o) const { return depth < o.depth || (depth == o.depth && index < o.index); }
};

// Grown to the largest count seen, never shrunk, so sorting does not allocate once warm.
struct Scratch
{
    std::vector<float> depths; // s_SortDepths
    std::vector<DepthKey> keys;
    ParticleArray sorted;
};

Scratch& GetScratch()
{
    static Scratch s_Scratch;
    return s_Scratch;
}

// Leaves out the matrix's translation, which would shift every depth by the same amount and not
// change the order. Points in front of the camera have negative view z, so ascending order puts
// the farthest first: -10 before -2.
float ViewDepth(const Matrix4x4f& m, const Vector3f& p)
{
    return m.Get(2, 0) * p.x + m.Get(2, 1) * p.y + m.Get(2, 2) * p.z;
}

// The result multiplies the velocity, so the streak is velocityScale * speed + lengthScale * size
// long. Speed 4, size 2, lengthScale 3 and velocityScale 0.5 give 0.5 + 6 / 4 = 2, a streak of 8.
// Near-zero speed gives 0, which avoids the division.
float StretchFactor(const Vector3f& v, float size, float lengthScale, float velocityScale)
{
    const float squared = SqrMagnitude(v);
    return squared > 0.00001f ? velocityScale + lengthScale * size / std::sqrt(squared) : 0.0f;
}

// S(z): the largest size at view depth z.
float SizeLimit(const LegacyQuadSettings& s, float z)
{
    if (s.orthographic)
        return s.farViewportWidth * s.maxParticleSize;
    // The visible width shrinks in proportion to distance: a far width of 2000 at farClip 1000 is
    // 20 at z = -10, so a maxParticleSize of 0.5 caps the size at 10.
    return -z * s.farViewportWidth * s.maxParticleSize / s.farClip;
}

void WriteCorners(LegacyQuadVertex* quad, const Vector3f corners[4], const ColorRGBA32& color, const Vector2f uv[4])
{
    for (int c = 0; c < 4; ++c)
    {
        quad[c].position = corners[c];
        quad[c].normal = Vector3f(0, 0, 1);
        quad[c].color = color;
        quad[c].uv = uv[c];
    }
}

// width is half the quad's width as an offset in view x and y. The corner order matches the uv
// order, so u runs from head to tail.
void StretchCorners(const Vector3f& head, const Vector3f& tail, const Vector2f& width, Vector3f corners[4])
{
    corners[0] = Vector3f(head.x + width.x, head.y + width.y, head.z);
    corners[1] = Vector3f(tail.x + width.x, tail.y + width.y, tail.z);
    corners[2] = Vector3f(tail.x - width.x, tail.y - width.y, tail.z);
    corners[3] = Vector3f(head.x - width.x, head.y - width.y, head.z);
}
} // namespace

void SortLegacyParticlesByDepth(ParticleArray& particles, const Matrix4x4f& m)
{
    const size_t n = particles.size();
    if (n < 2)
        return;
    Scratch& scratch = GetScratch();
    // The buffer may be longer than n and hold old depths past it, so the loops below count to n
    // and not to its size.
    if (scratch.depths.size() < n)
        scratch.depths.assign(n, 0.0f);
    float* d = scratch.depths.data();
    for (size_t i = 0; i < n; ++i)
        d[i] = ViewDepth(m, particles[i].position);

    // A reversed order would cost n² swaps; beyond this many the stable sort takes over.
    size_t budget = n;
    size_t i = 0;
    // Swaps neighbours and steps back after each swap, so an almost sorted array costs little more
    // than one pass. Four particles in reverse order need six swaps; the budget of four stops the
    // loop at the fifth.
    while (i + 1 < n)
    {
        if (d[i] > d[i + 1])
        {
            if (budget-- == 0)
                break;
            // Depths and particles move together, so d[k] still belongs to particles[k] if the
            // budget runs out midway.
            std::swap(d[i], d[i + 1]);
            std::swap(particles[i], particles[i + 1]);
            i = i == 0 ? 1 : i - 1;
        }
        else
            ++i;
    }
    // The loop reaches the end only when everything is in order; a break leaves i + 1 below n.
    if (i + 1 >= n)
        return;
    // The exchange sort keeps equal depths in order, and so does a sort of what it left by (depth, index).
    scratch.keys.resize(n);
    for (size_t k = 0; k < n; ++k)
        scratch.keys[k] = DepthKey{d[k], uint32_t(k)};
    std::sort(scratch.keys.begin(), scratch.keys.end());
    scratch.sorted.resize(n);
    for (size_t k = 0; k < n; ++k)
        scratch.sorted[k] = particles[scratch.keys[k].index];
    std::copy(scratch.sorted.begin(), scratch.sorted.begin() + std::ptrdiff_t(n), particles.begin());
}

// Picks the frame from the share of life used up; frames may exceed frameCount to repeat the
// cycle. With frames 8, frameCount 4 and energy 1 of 4, t is 0.25 and frame 6 wraps to 2.
// frameCount must be above 0 and frames not negative.
int LegacyParticleFrame(const Particle& particle, float frames, int frameCount)
{
    float t = particle.energy / particle.startEnergy;
    if (!(t > 0)) // negative, or 0 / 0
        t = 0;
    if (t > 1)
        t = 1;
    const unsigned frame = unsigned(frames * (1.0f - t));
    return int(frame % unsigned(frameCount));
}

// out must have room for four vertices per particle; particle i fills the four from 4 * i.
void WriteLegacyParticleQuads(const ParticleArray& particles, const LegacyQuadSettings& s, LegacyQuadVertex* out)
{
    const Matrix4x4f& M = s.particleToView;
    int mode = s.mode;
    if (mode == kLegacyDepthSortedBillboard)
        mode = kLegacyBillboard;
    Vector3f R(1, 0, 0), U(0, 0, 1);
    if (mode == kLegacyUprightBillboard)
    {
        const Vector3f& F = s.cameraForward;
        // Horizontal and at right angles to the view direction: F = (0, 0, 1) gives (1, 0, 0).
        // Looking straight up or down leaves no such direction, so R becomes zero and the quad has
        // no area.
        const Vector3f across(F.z, 0, -F.x);
        const float length = Magnitude(across);
        R = length > 0.00001f ? across / length : Vector3f(0, 0, 0);
        U = Vector3f(0, 1, 0);
        mode = kLegacyGroundBillboard;
    }
    static const Vector2f kWholeTexture[4] = {Vector2f(0, 1), Vector2f(1, 1), Vector2f(1, 0), Vector2f(0, 0)};

    for (size_t i = 0; i < particles.size(); ++i)
    {
        const Particle& p = particles[i];
        Vector3f corners[4];
        if (mode == kLegacyBillboard)
        {
            const Vector3f V = M.MultiplyPoint3(p.position);
            const float h = std::min(SizeLimit(s, V.z), p.size) * 0.5f;
            if (p.rotation == 0.0f)
            {
                corners[0] = Vector3f(V.x - h, V.y + h, V.z);
                corners[1] = Vector3f(V.x + h, V.y + h, V.z);
                corners[2] = Vector3f(V.x + h, V.y - h, V.z);
                corners[3] = Vector3f(V.x - h, V.y - h, V.z);
            }
            else
            {
                const float c = std::cos(p.rotation), sn = std::sin(p.rotation);
                // Positive rotation turns the quad clockwise on screen: at a quarter turn r points
                // down and u points right.
                const Vector3f r(h * c, -h * sn, 0), u(h * sn, h * c, 0);
                corners[0] = V - r + u;
                corners[1] = V + r + u;
                corners[2] = V + r - u;
                corners[3] = V - r - u;
            }
        }
        else if (mode == kLegacyGroundBillboard)
        {
            const Vector3f V = M.MultiplyPoint3(p.position);
            // The cap is measured farther from the camera than the centre, which makes it slightly
            // looser than for a plain billboard.
            const float h = std::min(SizeLimit(s, V.z - kGroundDepthBias * p.size), p.size) * 0.5f;
            Vector3f r = R, u = U;
            if (p.rotation != 0.0f)
            {
                const float c = std::cos(p.rotation), sn = std::sin(p.rotation);
                r = R * c - U * sn;
                u = R * sn + U * c;
            }
            r = r * h;
            u = u * h;
            corners[0] = M.MultiplyPoint3(p.position - r + u);
            corners[1] = M.MultiplyPoint3(p.position + r + u);
            corners[2] = M.MultiplyPoint3(p.position + r - u);
            corners[3] = M.MultiplyPoint3(p.position - r - u);
        }
        else if (mode == kLegacyLeadingStretch || mode == kLegacyTrailingStretch)
        {
            const Vector3f v = p.velocity - s.cameraVelocity * s.cameraVelocityScale;
            const float f = StretchFactor(v, p.size, s.lengthScale, s.velocityScale);
            const Vector3f H = M.MultiplyPoint3(p.position);
            Vector2f width(0, 0);
            if (mode == kLegacyLeadingStretch)
            {
                const Vector3f T = M.MultiplyPoint3(p.position + v * f);
                Vector2f d(T.x - H.x, T.y - H.y);
                // A particle flying almost straight along the view has no usable screen direction;
                // a fixed one keeps the division below from hitting zero.
                if (d.x * d.x + d.y * d.y < 0.00001f)
                    d = Vector2f(1, 0);
                const float h = std::min(SizeLimit(s, T.z), p.size) * 0.5f;
                const float k = h / std::sqrt(d.x * d.x + d.y * d.y);
                width = Vector2f(-d.y * k, d.x * k);
                StretchCorners(H, T, width, corners);
            }
            else
            {
                const Vector3f T = M.MultiplyPoint3(p.position - v * f);
                // The eye is the view-space origin, so this is the normal of the plane through the
                // eye and the streak, and widening along it turns the quad towards the eye. A
                // zero-length streak gives a zero cross product and keeps width at 0.
                const Vector3f across = Cross(H, H - T);
                const float length = std::sqrt(across.x * across.x + across.y * across.y);
                const float h = std::min(SizeLimit(s, T.z), p.size) * 0.5f;
                if (length > 0)
                    width = Vector2f(across.x / length * h, across.y / length * h);
                StretchCorners(H, T, width, corners);
            }
        }
        else
        {
            // Modes beyond the six draw nothing visible: a point at the particle.
            const Vector3f V = M.MultiplyPoint3(p.position);
            corners[0] = corners[1] = corners[2] = corners[3] = V;
        }

        if (!s.uvFrames || s.uvFrameCount <= 0)
            WriteCorners(out + 4 * i, corners, p.color, kWholeTexture);
        else
        {
            const Rectf& r = s.uvFrames[LegacyParticleFrame(p, s.frames, s.uvFrameCount)];
            const Vector2f uv[4] = {Vector2f(r.x, r.y + r.height), Vector2f(r.x + r.width, r.y + r.height),
                                    Vector2f(r.x + r.width, r.y), Vector2f(r.x, r.y)};
            WriteCorners(out + 4 * i, corners, p.color, uv);
        }
    }
}

// Adds only the tail points, in the particles' own space. The box must already hold the particle
// positions, and the quads' width is not included.
void GrowByTrailingTails(const ParticleArray& particles, float lengthScale, float velocityScale, MinMaxAABB& box)
{
    for (const Particle& p : particles)
    {
        if (!(SqrMagnitude(p.velocity) > 0.00001f))
            continue;
        const float f = StretchFactor(p.velocity, p.size, lengthScale, velocityScale);
        box.Encapsulate(p.position - p.velocity * f);
    }
}

/*
 * Turns arrays of particles into textured quads in two stages. ComputeParticleRenderConstants must
 * run first: it folds the view, camera and renderer settings into one set of constants for the
 * draw. GenerateParticleGeometry then reads these with the particle arrays and writes four
 * vertices per particle, leaving camera-facing quads to a loop of their own and building the
 * stretched, horizontal and vertical ones itself. Both routes take their sheet rectangles from the
 * same tiling arithmetic and fill the same vertex layout. Nothing is kept between calls, so
 * separate ranges of one draw can be generated independently.
 */
#include "Runtime/ParticleSystems/Rendering/ParticleGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Runtime/ParticleSystems/ParticleBuffer.h"

namespace
{
// Vectors no longer than 1e-5 become zero instead of being divided by a tiny length, so a
// degenerate cross product ends as a zero axis and not as NaN.
Vector3f NormalizeOrZero(const Vector3f& v)
{
    const float length = Magnitude(v);
    return length > 1e-5f ? v / length : Vector3f(0, 0, 0);
}

Vector3f Rotate3x3(const Matrix4x4f& m, const Vector3f& v)
{
    return m.MultiplyVector3(v);
}

// The defaults cover the whole texture with a blend of 0, which is what a draw without a sheet
// gets.
struct SheetFrames
{
    Vector4f current{0, 0, 1, 1}; // uMin, vMin, uMax, vMax
    Vector4f next{0, 0, 1, 1};
    float blend = 0;
};

// The sheet arithmetic of one draw, read once.
struct SheetTiling
{
    SheetTiling(const ParticleRenderConstants& constants, const ParticleRenderArrays& arrays)
        : on(constants.hasSheet && arrays.sheetIndices), numTiles(float(constants.tilesX * constants.tilesY)),
          stepU(constants.tileU), stepV(constants.tileV), tilesX(uint32_t(constants.tilesX)),
          inverseTilesX(1.0 / double(tilesX))
    {
    }
    SheetFrames FramesOf(const float* sheetIndices, size_t i) const
    {
        // Without a sheet these defaults are returned before sheetIndices is read, since it may be
        // null then.
        SheetFrames frames;
        if (!on)
            return frames;
        // Converting a negative float to an unsigned integer is undefined, so the value is clamped
        // at 0 first; with 0 as the first argument, std::max also turns a NaN into 0. On a 4 × 4
        // sheet an index of 0.34375 gives 5.5: frame 5, blended half way to frame 6.
        const float frameValue = std::max(0.0f, numTiles * sheetIndices[i]);
        const uint32_t frame = uint32_t(frameValue);
        frames.blend = frameValue - float(frame);
        // ParticleSheetRect for frame and frame + 1. The row is frame / tilesX without an integer
        // division: (frame + 0.5) / tilesX lies at least 0.5 / tilesX from a whole number, far more
        // than a double product's error for any 32-bit frame.
        const uint32_t row = uint32_t(int64_t((double(frame) + 0.5) * inverseTilesX));
        const uint32_t column = frame - row * tilesX;
        const float uMin = stepU * float(column), vMin = (1.0f - stepV) - stepV * float(row);
        frames.current = Vector4f(uMin, vMin, uMin + stepU, vMin + stepV);
        // After the last column the next frame is the first one of the row below. Frame 7 of a 4 ×
        // 4 sheet has column 3 and vMin 0.5, so its next rectangle starts at (0, 0.25).
        const bool wraps = column + 1 == tilesX;
        const float uNext = wraps ? 0.0f : uMin + stepU, vNext = wraps ? vMin - stepV : vMin;
        frames.next = Vector4f(uNext, vNext, uNext + stepU, vNext + stepV);
        return frames;
    }

    bool on;
    float numTiles, stepU, stepV;
    // Must stay declared before inverseTilesX: members are initialised in declaration order, and
    // inverseTilesX divides by this one.
    uint32_t tilesX;
    double inverseTilesX;
};

// Builds the tiling anew for each particle, double division included; the billboard loop keeps one
// SheetTiling for its whole range instead.
SheetFrames FramesOf(const ParticleRenderConstants& constants, const ParticleRenderArrays& arrays, size_t i)
{
    return SheetTiling(constants, arrays).FramesOf(arrays.sheetIndices, i);
}

// Corner k's uv and tangent: k in the order top-left, top-right, bottom-right, bottom-left.
void SetCornerUVs(ParticleQuadVertex& vertex, const SheetFrames& frames, int k)
{
    const Vector4f& a = frames.current;
    const Vector4f& b = frames.next;
    // Rows count from the top while v grows upwards, so the top corners take the larger v: corner
    // 0 gets (uMin, vMax), corner 2 gets (uMax, vMin).
    const bool right = k == 1 || k == 2;
    const bool top = k == 0 || k == 1;
    vertex.uv = Vector2f(right ? a.z : a.x, top ? a.w : a.y);
    vertex.tangent = Vector4f(right ? b.z : b.x, top ? b.w : b.y, frames.blend, 0);
}

// Corner k in the order top-left, top-right, bottom-right, bottom-left of an unrotated billboard.
void WriteCorner(ParticleQuadVertex& vertex, const ParticleRenderConstants& constants, const Vector3f& position,
                 const Vector3f& direction, ColorRGBA32 color, const SheetFrames& frames, int k)
{
    // The position stays in view space but the normal is in world space: baseNormal was rotated
    // there beforehand, so the view-space direction has to be rotated too before the two are
    // added.
    vertex.position = position;
    // Normals facing the camera (the default) need no corner term.
    vertex.normal =
        constants.cornerNormalWeight == 0.0f
            ? constants.baseNormal
            : constants.baseNormal + Rotate3x3(constants.viewToWorld, direction) * constants.cornerNormalWeight;
    vertex.color = color;
    SetCornerUVs(vertex, frames, k);
}
} // namespace

void ComputeParticleRenderConstants(const ParticleRendererSettings& settings, const Matrix4x4f& view,
                                    const Matrix4x4f& particleSpace, const ParticleCameraInfo& camera, int tilesX,
                                    int tilesY, bool hasSheet, ParticleRenderConstants& out)
{
    out.renderMode = settings.renderMode;
    MultiplyMatrices4x4(&view, &particleSpace, &out.particleToView);
    Matrix4x4f::Invert_Full(view, out.viewToWorld);
    // Scripts may store a negative size; a negative limit would turn the quads inside out.
    const float maxSize = settings.maxParticleSize > 0 ? settings.maxParticleSize : 0.0f;
    if (camera.orthographic)
    {
        // An orthographic view is equally wide at every depth, so the limit does not depend on z.
        out.sizeDepthFactor = 0;
        out.sizeConstant = camera.farViewportWidth * maxSize;
    }
    else
    {
        // View space looks down −z, so the factor is negative to give a positive limit in front of
        // the camera. With a far width of 1000, maxSize 0.5 and farClip 1000 it is −0.5, and a
        // particle at z = −10 is drawn at most 5 wide.
        out.sizeDepthFactor = camera.farClip != 0 ? -camera.farViewportWidth * maxSize / camera.farClip : 0.0f;
        out.sizeConstant = 0;
    }
    out.cameraVelocity = Rotate3x3(view, camera.velocity);
    out.cameraVelocityScale = settings.cameraVelocityScale;
    out.velocityScale = settings.velocityScale;
    out.lengthScale = settings.lengthScale;
    // At least one tile each way keeps the divisions below, and those by tilesX in SheetTiling,
    // away from zero.
    out.tilesX = std::max(1, tilesX);
    out.tilesY = std::max(1, tilesY);
    out.tileU = 1.0f / float(out.tilesX);
    out.tileV = 1.0f / float(out.tilesY);
    out.hasSheet = hasSheet;

    // World-space axes: these two span the ground plane for the horizontal mode, and their cross
    // product points up along +y.
    Vector3f r(-1, 0, 0), u(0, 0, 1);
    if (settings.renderMode == kRenderModeVertical)
    {
        // Vertical quads stand on the world's y axis and turn about it towards the camera. When
        // the camera looks straight up or down the cross product vanishes, right becomes zero and
        // the quads have no area.
        u = Vector3f(0, 1, 0);
        r = NormalizeOrZero(Cross(u, Rotate3x3(out.viewToWorld, Vector3f(0, 0, 1))));
    }
    // Rotated by view alone, not by particleToView, so a rotated particle space does not tilt the
    // oriented quads.
    out.right = Rotate3x3(view, r);
    out.up = Rotate3x3(view, u);

    // normalDirection 1 gives 90 degrees, a normal purely along the base direction; 0 gives
    // normals pointing from the centre out to each corner. The last factor converts degrees to
    // radians.
    const float theta = settings.normalDirection * 90.0f * 0.0174532924f;
    const bool billboard = settings.renderMode == kRenderModeBillboard;
    // cos(90 degrees) in floats is -4e-8, not 0: normals that face the camera are kept exact (and
    // skip the corner term).
    const float cosTheta = std::fabs(std::cos(theta)) < 1e-6f ? 0.0f : std::cos(theta);
    // Billboard corner directions such as (−1, 1, 0) have length √2, and the factor 0.7071 brings
    // them to 1; the other modes use unit directions. At normalDirection 0.5 both parts then have
    // length 0.7071 at right angles, which adds up to a unit normal.
    out.cornerNormalWeight = cosTheta * (billboard ? 0.70710677f : 1.0f);
    const bool oriented = settings.renderMode == kRenderModeHorizontal || settings.renderMode == kRenderModeVertical;
    const Vector3f b = oriented ? NormalizeOrZero(Cross(out.right, out.up)) : Vector3f(0, 0, 1);
    out.baseNormal = Rotate3x3(out.viewToWorld, b) * std::sin(theta);
}

// Both tile counts must be at least 1, as nothing is clamped here. Frame 5 of a 4 × 4 sheet lies
// in row 1, column 1 and gives (0.25, 0.5, 0.5, 0.75). SheetTiling repeats this arithmetic, so a
// change to one belongs in the other.
Vector4f ParticleSheetRect(uint32_t frame, int tilesX, int tilesY)
{
    const float stepU = 1.0f / float(tilesX);
    const float stepV = 1.0f / float(tilesY);
    const uint32_t row = frame / uint32_t(tilesX);
    const uint32_t column = frame - row * uint32_t(tilesX);
    const float uMin = stepU * float(column);
    const float vMin = (1.0f - stepV) - stepV * float(row);
    return Vector4f(uMin, vMin, uMin + stepU, vMin + stepV);
}

namespace
{
#if defined(__SSE2__)
// In floats from the start of a vertex, the stores cover 0–3 (position, normal x), 4–7 (normal y
// and z, colour, u) and 8–11 (v and the first three of tangent). Moving a field would scatter
// values into the wrong channels.
static_assert(offsetof(ParticleQuadVertex, normal) == 12 && offsetof(ParticleQuadVertex, color) == 24 &&
                  offsetof(ParticleQuadVertex, uv) == 28 && offsetof(ParticleQuadVertex, tangent) == 36,
              "the 16-byte stores below follow this layout");
static_assert(sizeof(Vector4f) == 16, "sheet rectangles are loaded as four packed floats");

// The four corners WriteCorner writes for a normal without a corner term, each as three 16-byte stores
// and one of 4 bytes. Positions are p + d × h lane by lane as in the scalar form (the normal's x
// rides in lane 3 as nx + (−0 × 0), which is nx); everything else is moved, never computed.
void WriteFlatQuad(ParticleQuadVertex* out, const Vector3f& p, float h, const Vector3f directions[4],
                   const Vector3f& normal, ColorRGBA32 color, const SheetFrames& frames)
{
    uint32_t colorBits;
    std::memcpy(&colorBits, &color, sizeof(colorBits));
    const __m128 position = _mm_setr_ps(p.x, p.y, p.z, normal.x);
    const __m128 half = _mm_setr_ps(h, h, h, 0.0f);
    const __m128 a = _mm_loadu_ps(&frames.current.x), b = _mm_loadu_ps(&frames.next.x);
    const __m128 blend = _mm_set1_ps(frames.blend);
    // (ny, nz, colour, u) for the left and the right corners.
    const __m128 normalYZ = _mm_setr_ps(normal.y, normal.z, 0.0f, 0.0f);
    // The colour's bits travel in a float lane and are only shuffled; arithmetic on them could
    // change a pattern that happens to read as NaN.
    const __m128 colorLane = _mm_castsi128_ps(_mm_cvtsi32_si128(int32_t(colorBits)));
    const __m128 left = _mm_movelh_ps(normalYZ, _mm_unpacklo_ps(colorLane, a));
    const __m128 right = _mm_movelh_ps(normalYZ, _mm_unpacklo_ps(colorLane, _mm_movehl_ps(a, a)));
    // (v, tangent u, tangent v, blend) per corner, from (ay, aw, bx, bz) and the b rows with the blend.
    const __m128 s = _mm_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 3, 1));
    const __m128 high = _mm_unpackhi_ps(b, blend); // bz bl bw bl
    const __m128 low = _mm_unpacklo_ps(b, blend);  // bx bl by bl
    const __m128 tail[4] = {
        _mm_shuffle_ps(s, high, _MM_SHUFFLE(3, 2, 2, 1)), _mm_shuffle_ps(s, high, _MM_SHUFFLE(3, 2, 3, 1)),
        _mm_shuffle_ps(s, low, _MM_SHUFFLE(3, 2, 3, 0)), _mm_shuffle_ps(s, low, _MM_SHUFFLE(3, 2, 2, 0))};
    // Corners 0 and 3 are the left ones, 1 and 2 the right ones.
    const __m128 middle[4] = {left, right, right, left};
    for (int k = 0; k < 4; ++k)
    {
        float* at = &out[k].position.x;
        // Lane 3 holds −0 because adding +0 would turn a normal.x of −0 into +0, and the bits
        // would differ from the scalar path.
        const __m128 d = _mm_setr_ps(directions[k].x, directions[k].y, directions[k].z, -0.0f);
        _mm_storeu_ps(at, _mm_add_ps(position, _mm_mul_ps(d, half)));
        _mm_storeu_ps(at + 4, middle[k]);
        _mm_storeu_ps(at + 8, tail[k]);
        // The last 4 bytes of the 52 are written alone: a fourth 16-byte store would run 12 bytes
        // into the next vertex, or past the end of the buffer after the last one.
        out[k].tangent.w = 0;
    }
}
#endif

// The billboard loop, the common mode, on its own: every constant read into a local first, since a
// store into the vertices could otherwise alias it and force a reload for each vertex.
void GenerateBillboards(const ParticleRenderConstants& constants, const ParticleBuffer& buffer,
                        const ParticleRenderArrays& arrays, size_t first, size_t end, ParticleQuadVertex* out)
{
    const Matrix4x4f c = constants.particleToView;
    const Matrix4x4f viewToWorld = constants.viewToWorld;
    const float sizeDepthFactor = constants.sizeDepthFactor, sizeConstant = constants.sizeConstant;
    const float cornerNormalWeight = constants.cornerNormalWeight;
    const Vector3f baseNormal = constants.baseNormal;
    const SheetTiling tiling(constants, arrays);
    const Vector3f* position = buffer.position.data();
    const float* rotation = buffer.rotation.data();
    const float* sizes = arrays.sizes;
    const ColorRGBA32* colors = arrays.colors;
    for (size_t i = first; i < end; ++i, out += 4)
    {
        const Vector3f p = c.MultiplyPoint3(position[i]);
        // h is half the edge, after the size was capped for the particle's depth.
        const float h = std::min(sizes[i], sizeDepthFactor * p.z + sizeConstant) * 0.5f;
        const SheetFrames frames = tiling.FramesOf(arrays.sheetIndices, i);
        const ColorRGBA32 color = colors[i];
        const float r = rotation[i];
        // Unturned particles are the usual case: cos 0 and sin 0 are exactly 1 and 0 (r keeps the sign of a zero).
        const float cr = r == 0.0f ? 1.0f : std::cos(r), sr = r == 0.0f ? r : std::sin(r);
        // The corners (−1, 1), (1, 1), (1, −1) and (−1, −1) turned clockwise by r: at 90 degrees
        // corner 0 moves from (−1, 1) to (1, 1).
        const Vector3f directions[4] = {Vector3f(sr - cr, sr + cr, 0), Vector3f(sr + cr, cr - sr, 0),
                                        Vector3f(cr - sr, -sr - cr, 0), Vector3f(-sr - cr, sr - cr, 0)};
#if defined(__SSE2__)
        // The exact comparison works because ComputeParticleRenderConstants sets a nearly zero
        // cosine to exactly 0.
        if (cornerNormalWeight == 0.0f)
        {
            WriteFlatQuad(out, p, h, directions, baseNormal, color, frames);
            continue;
        }
#endif
        for (int k = 0; k < 4; ++k)
        {
            ParticleQuadVertex& vertex = out[k];
            vertex.position = p + directions[k] * h;
            // The zero case is still needed here for builds without SSE2, where every particle
            // takes this loop.
            vertex.normal = cornerNormalWeight == 0.0f
                                ? baseNormal
                                : baseNormal + Rotate3x3(viewToWorld, directions[k]) * cornerNormalWeight;
            vertex.color = color;
            SetCornerUVs(vertex, frames, k);
        }
    }
}
} // namespace

void GenerateParticleGeometry(const ParticleRenderConstants& constants, const ParticleBuffer& buffer,
                              const ParticleRenderArrays& arrays, size_t first, size_t end, ParticleQuadVertex* out)
{
    // Any mode value other than these three is drawn as a billboard.
    if (constants.renderMode != kRenderModeStretched && constants.renderMode != kRenderModeHorizontal &&
        constants.renderMode != kRenderModeVertical)
    {
        GenerateBillboards(constants, buffer, arrays, first, end, out);
        return;
    }
    const Matrix4x4f& c = constants.particleToView;
    for (size_t i = first; i < end; ++i, out += 4)
    {
        const Vector3f p = c.MultiplyPoint3(buffer.position[i]);
        const float renderSize = arrays.sizes[i];
        const float s = std::min(renderSize, constants.sizeDepthFactor * p.z + constants.sizeConstant);
        const float h = s * 0.5f;
        const SheetFrames frames = FramesOf(constants, arrays, i);
        const ColorRGBA32 color = arrays.colors[i];
        const float rotation = buffer.rotation[i];
        const float cr = std::cos(rotation), sr = std::sin(rotation);
        Vector3f corners[4], directions[4];
        switch (constants.renderMode)
        {
        case kRenderModeStretched:
        {
            // Velocity is a direction, so only the rotation and scale of the matrix apply.
            // cameraVelocity is already in view space and can be subtracted directly.
            const Vector3f g = Rotate3x3(c, buffer.velocity[i] + buffer.animatedVelocity[i]) -
                               constants.cameraVelocity * constants.cameraVelocityScale;
            // Below the speed threshold the tail stays at the head, so corners 0 and 1 coincide,
            // as do 2 and 3, and the particle covers no area.
            Vector3f tail = p, side(1, 0, 0);
            const float g2 = SqrMagnitude(g);
            if (g2 > 1e-5f)
            {
                // The tail's length is speed × velocityScale plus size × lengthScale. Speed 4,
                // velocityScale 0.5, lengthScale 2 and size 1 give a factor of 0.5 + 2 / 4 = 1 and
                // a length of 4. It uses the uncapped size, so the size limit narrows the quad
                // without shortening it.
                const Vector3f stretch =
                    g * (constants.velocityScale + constants.lengthScale * renderSize / std::sqrt(g2));
                tail = p - stretch;
                // The cross product is perpendicular to both the line from the eye and the
                // stretch; keeping only its x and y makes the quad's width lie in the view plane.
                const Vector3f m = Cross(p, stretch);
                // The length is 0 for a particle moving exactly along its line of sight. Dividing
                // would give NaN, so side stays zero and the quad collapses to a line.
                const float length = std::sqrt(m.x * m.x + m.y * m.y);
                if (length != 0)
                    side = Vector3f(m.x / length, m.y / length, 0);
                else
                    side = Vector3f(m.x, m.y, 0);
            }
            // u runs from the head (corners 0 and 3) to the tail (1 and 2), v across the width.
            corners[0] = p + side * h;
            corners[1] = tail + side * h;
            corners[2] = tail - side * h;
            corners[3] = p - side * h;
            directions[0] = directions[1] = side;
            directions[2] = directions[3] = side * -1.0f;
            break;
        }
        case kRenderModeHorizontal:
        case kRenderModeVertical:
        {
            // The added 45 degrees points the first direction at a corner, and d2 is d1 turned by
            // a quarter. With unit axes these directions have length 1, so h is half the diagonal
            // here: size 2 gives edges of 1.41, where a billboard gets 2.
            const float phi = rotation + 0.785398185f;
            const Vector3f d1 = constants.right * std::cos(phi) + constants.up * std::sin(phi);
            const Vector3f d2 = constants.up * std::cos(phi) - constants.right * std::sin(phi);
            directions[0] = d1;
            directions[1] = d2;
            directions[2] = d1 * -1.0f;
            directions[3] = d2 * -1.0f;
            for (int k = 0; k < 4; ++k)
                corners[k] = p + directions[k] * h;
            break;
        }
        default:
            directions[0] = Vector3f(sr - cr, sr + cr, 0);
            directions[1] = Vector3f(sr + cr, cr - sr, 0);
            directions[2] = Vector3f(cr - sr, -sr - cr, 0);
            directions[3] = Vector3f(-sr - cr, sr - cr, 0);
            for (int k = 0; k < 4; ++k)
                corners[k] = p + directions[k] * h;
            break;
        }
        for (int k = 0; k < 4; ++k)
            WriteCorner(out[k], constants, corners[k], directions[k], color, frames, k);
    }
}

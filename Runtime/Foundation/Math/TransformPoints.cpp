// Batch point transforms declared in Matrix4x4f.h. The matrix elements stay in locals across the
// loop, and each point is read whole before its result is stored (in and out may alias).
#include "Runtime/Foundation/Math/Matrix3x3f.h"
#include "Runtime/Foundation/Math/Matrix4x4f.h"

namespace
{
// The single loop behind the four public functions. kTranslate is fixed at compile time, so the
// 3x3 variants ignore the matrix's translation and suit directions, while the 3x4 variants suit
// positions. Strides are in bytes, which is why the pointers are byte pointers.
template <bool kTranslate>
void TransformStrided(const Matrix4x4f& m, const unsigned char* in, int inStride, unsigned char* out, int outStride,
                      int count)
{
    if (count <= 0)
        return;
    Matrix3x3f r = Matrix3x3f::FromMatrix4x4(m);
    // Stores through out might alias the matrix as far as the compiler can tell; locals spare it
    // from reloading the elements for each point.
    const float m00 = r[0], m10 = r[1], m20 = r[2], m01 = r[3], m11 = r[4], m21 = r[5], m02 = r[6], m12 = r[7],
                m22 = r[8];
    const float tx = kTranslate ? m[12] : 0.0f, ty = kTranslate ? m[13] : 0.0f, tz = kTranslate ? m[14] : 0.0f;
    for (int i = 0; i < count; ++i)
    {
        const Vector3f p = *reinterpret_cast<const Vector3f*>(in);
        Vector3f& o = *reinterpret_cast<Vector3f*>(out);
        float x = m00 * p.x + m01 * p.y + m02 * p.z;
        float y = m10 * p.x + m11 * p.y + m12 * p.z;
        float z = m20 * p.x + m21 * p.y + m22 * p.z;
        if (kTranslate)
        {
            x += tx;
            y += ty;
            z += tz;
        }
        o = Vector3f(x, y, z);
        in += inStride;
        // With a stride of 24, results go to byte offsets 0, 24, 48 and so on, and the 12 bytes
        // after each vector keep their contents. In-place use needs equal strides, or a store
        // could overwrite a point not yet read.
        out += outStride;
    }
}
} // namespace

void TransformPoints3x3(const Matrix4x4f& m, const Vector3f* in, Vector3f* out, int count)
{
    TransformStrided<false>(m, reinterpret_cast<const unsigned char*>(in), sizeof(Vector3f),
                            reinterpret_cast<unsigned char*>(out), sizeof(Vector3f), count);
}

void TransformPoints3x4(const Matrix4x4f& m, const Vector3f* in, Vector3f* out, int count)
{
    TransformStrided<true>(m, reinterpret_cast<const unsigned char*>(in), sizeof(Vector3f),
                           reinterpret_cast<unsigned char*>(out), sizeof(Vector3f), count);
}

// in and out address the first vector itself, so a field inside a larger record needs its offset
// added beforehand.
void TransformPoints3x3Strided(const Matrix4x4f& m, const void* in, int inStride, void* out, int outStride, int count)
{
    TransformStrided<false>(m, static_cast<const unsigned char*>(in), inStride, static_cast<unsigned char*>(out),
                            outStride, count);
}

void TransformPoints3x4Strided(const Matrix4x4f& m, const void* in, int inStride, void* out, int outStride, int count)
{
    TransformStrided<true>(m, static_cast<const unsigned char*>(in), inStride, static_cast<unsigned char*>(out),
                           outStride, count);
}

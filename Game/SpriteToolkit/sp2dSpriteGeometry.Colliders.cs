using NorvoEngine;

namespace SpriteToolkit
{
    // Triangle meshes for 3D mesh colliders, placed through the caller's matrix. A mirroring transform
    // (negative determinant times the base scale's sign) takes the back lists, so the mesh still faces out.
    public static partial class sp2dSpriteGeometry
    {
        // Each face as two triangles; the back list is the front list with every triangle turned over.
        static readonly int[] boxIndicesBack = TurnOver(FrontBoxIndices());
        static readonly int[] boxIndicesFront = FrontBoxIndices();
        // Corner i: x = +1 when bit 1 is set, y = +1 when bit 2 is set, z = +1 when bit 0 is set.
        static readonly Vector3[] boxCorners = {
            new Vector3(-1, -1, -1), new Vector3(-1, -1, 1), new Vector3(1, -1, -1), new Vector3(1, -1, 1),
            new Vector3(-1, 1, -1),  new Vector3(-1, 1, 1),  new Vector3(1, 1, -1),  new Vector3(1, 1, 1),
        };
        // Scratch: rewritten in full by every SetBoxMeshData, so calls must not overlap (main thread only).
        static Matrix4x4 boxMatrix = Matrix4x4.identity;

        // Wound like the plain sprite's quad, facing out of the box under an unmirrored transform.
        static int[] FrontBoxIndices()
        {
            return new int[] {
                0, 6, 2, 4, 6, 0, // z = -1
                1, 3, 7, 5, 1, 7, // z = +1
                0, 1, 5, 0, 5, 4, // x = -1
                2, 7, 3, 2, 6, 7, // x = +1
                0, 2, 3, 0, 3, 1, // y = -1
                4, 7, 6, 4, 5, 7, // y = +1
            };
        }

        static int[] TurnOver(int[] triangles)
        {
            var turned = (int[])triangles.Clone();
            for (int i = 0; i < turned.Length; i += 3)
            {
                turned[i + 1] = triangles[i + 2];
                turned[i + 2] = triangles[i + 1];
            }
            return turned;
        }

        // Not a number counts as mirrored, like a negative sign.
        static bool IsMirrored(Matrix4x4 m, Vector3 baseScale)
        {
            float determinant = m.m00 * (m.m11 * m.m22 - m.m12 * m.m21) - m.m01 * (m.m10 * m.m22 - m.m12 * m.m20) +
                                m.m02 * (m.m10 * m.m21 - m.m11 * m.m20);
            float s = determinant * baseScale.x * baseScale.y * baseScale.z;
            return !(s >= 0);
        }

        public static void SetBoxMeshData(Vector3[] positions, int[] indices, int positionOffset, int indexOffset,
                                          int vertexStart, Vector3 centre, Vector3 extents, Matrix4x4 m,
                                          Vector3 baseScale)
        {
            boxMatrix.m00 = extents.x * baseScale.x;
            boxMatrix.m11 = extents.y * baseScale.y;
            boxMatrix.m22 = extents.z * baseScale.z;
            boxMatrix.m03 = centre.x * baseScale.x;
            boxMatrix.m13 = centre.y * baseScale.y;
            boxMatrix.m23 = centre.z * baseScale.z;
            Matrix4x4 placed = m * boxMatrix;
            for (int i = 0; i < 8; ++i)
                positions[positionOffset + i] = placed.MultiplyPoint(boxCorners[i]);
            int[] table = IsMirrored(m, baseScale) ? boxIndicesBack : boxIndicesFront;
            for (int k = 0; k < table.Length; ++k)
                indices[indexOffset + k] = vertexStart + table[k];
        }

        public static void SetColliderMeshData(Vector3[] positions, int[] indices, int positionOffset, int indexOffset,
                                               int vertexStart, sp2dSpriteDefinition definition, Matrix4x4 m,
                                               Vector3 baseScale)
        {
            Vector3[] points = definition.colliderPoints;
            for (int i = 0; i < points.Length; ++i)
                positions[positionOffset + i] = m.MultiplyPoint(Vector3.Scale(points[i], baseScale));
            int[] list = IsMirrored(m, baseScale) ? definition.colliderIndicesBack : definition.colliderIndicesFront;
            for (int k = 0; k < list.Length; ++k)
                indices[indexOffset + k] = vertexStart + list[k];
        }
    }
}

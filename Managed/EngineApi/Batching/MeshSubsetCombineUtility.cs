namespace NorvoEngine
{
    // What static batching hands the mesh combine, passed by value in arrays.
    public class MeshSubsetCombineUtility
    {
        public struct MeshInstance
        {
            public int meshInstanceID;
            // From the source object's local space to the batch root's local space.
            public Matrix4x4 transform;
            public Vector4 lightmapTilingOffset;
        }

        public struct SubMeshInstance
        {
            public int meshInstanceID;
            // The source mesh's first vertex inside the combined mesh.
            public int vertexOffset;
            public int gameObjectInstanceID;
            public int subMeshIndex;
            public Matrix4x4 transform;
        }
    }
}

using NorvoEngine;

namespace NorvoEngineInternal
{
    // What static batching reads and changes of a game object: its mesh filter's mesh, the renderer of
    // that filter, and the mesh combine. Objects are asked about by game object; "no renderer" and "no
    // mesh" answer null. InternalStaticBatchingUtility.scene holds the one in use.
    public interface IStaticBatchingScene
    {
        bool IsStaticForBatching(GameObject go);

        Object GetSharedMesh(GameObject go);
        void SetSharedMesh(GameObject go, Object mesh);
        bool CanAccess(Object mesh);
        int VertexCount(Object mesh);
        int SubMeshCount(Object mesh);

        bool HasRenderer(GameObject go);
        bool GetRendererEnabled(GameObject go);
        void SetRendererEnabled(GameObject go, bool enabled);
        int StaticBatchIndex(GameObject go);
        Object GetSharedMaterial(GameObject go);
        Object[] GetSharedMaterials(GameObject go);
        void SetSharedMaterials(GameObject go, Object[] materials);
        int LightmapIndex(GameObject go);
        Vector4 LightmapTilingOffset(GameObject go);
        void SetSubsetIndex(GameObject go, int subMeshIndex, int subsetIndex);
        void SetStaticBatchRootTransform(GameObject go, Transform root);

        // A new mesh of all vertices of the meshes, each moved by its matrix.
        Object CombineVertices(MeshSubsetCombineUtility.MeshInstance[] meshes, string meshName);
        // Adds the listed sub-meshes, in order, to the combined mesh as its sub-meshes.
        void CombineIndices(MeshSubsetCombineUtility.SubMeshInstance[] submeshes, Object combinedMesh);
    }
}

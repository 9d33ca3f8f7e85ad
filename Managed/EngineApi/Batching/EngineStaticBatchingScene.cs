using NorvoEngine;

namespace NorvoEngineInternal
{
    // Static batching over the scene's own mesh filters and renderers: an object's renderer is the one
    // beside its mesh filter, and the combined meshes are built by the engine.
    internal class EngineStaticBatchingScene : IStaticBatchingScene
    {
        static MeshFilter Filter(GameObject go) { return go != null ? go.GetComponent<MeshFilter>() : null; }

        static Renderer RendererOf(GameObject go)
        {
            MeshFilter filter = Filter(go);
            return filter != null ? filter.renderer : null;
        }

        public bool IsStaticForBatching(GameObject go) { return go.isStaticBatchable; }

        public Object GetSharedMesh(GameObject go)
        {
            MeshFilter filter = Filter(go);
            return filter != null ? filter.sharedMesh : null;
        }

        public void SetSharedMesh(GameObject go, Object mesh) { Filter(go).sharedMesh = mesh as Mesh; }
        public bool CanAccess(Object mesh) { return ((Mesh)mesh).canAccess; }
        public int VertexCount(Object mesh) { return ((Mesh)mesh).vertexCount; }
        public int SubMeshCount(Object mesh) { return ((Mesh)mesh).subMeshCount; }

        public bool HasRenderer(GameObject go) { return RendererOf(go) != null; }
        public bool GetRendererEnabled(GameObject go) { return RendererOf(go).enabled; }
        public void SetRendererEnabled(GameObject go, bool enabled) { RendererOf(go).enabled = enabled; }
        public int StaticBatchIndex(GameObject go) { return RendererOf(go).staticBatchIndex; }
        public Object GetSharedMaterial(GameObject go) { return RendererOf(go).sharedMaterial; }
        public Object[] GetSharedMaterials(GameObject go) { return RendererOf(go).sharedMaterials; }

        public void SetSharedMaterials(GameObject go, Object[] materials)
        {
            var kept = new Material[materials.Length];
            for (int i = 0; i < materials.Length; i++)
                kept[i] = materials[i] as Material;
            RendererOf(go).sharedMaterials = kept;
        }

        public int LightmapIndex(GameObject go) { return RendererOf(go).lightmapIndex; }
        public Vector4 LightmapTilingOffset(GameObject go) { return RendererOf(go).lightmapTilingOffset; }
        public void SetSubsetIndex(GameObject go, int subMeshIndex, int subsetIndex) { RendererOf(go).SetSubsetIndex(subMeshIndex, subsetIndex); }
        public void SetStaticBatchRootTransform(GameObject go, Transform root) { RendererOf(go).staticBatchRootTransform = root; }

        public Object CombineVertices(MeshSubsetCombineUtility.MeshInstance[] meshes, string meshName)
        {
            return StaticBatchingUtility.InternalCombineVertices(meshes, meshName);
        }

        public void CombineIndices(MeshSubsetCombineUtility.SubMeshInstance[] submeshes, Object combinedMesh)
        {
            StaticBatchingUtility.InternalCombineIndices(submeshes, combinedMesh as Mesh);
        }
    }
}

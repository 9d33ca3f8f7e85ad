// Combines the meshes of static objects into a few meshes drawn with fewer draw calls; each object keeps
// its renderer, which then draws its subsets of a combined mesh.
using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    public sealed class StaticBatchingUtility
    {
        public static void Combine(GameObject staticBatchRoot) { InternalStaticBatchingUtility.Combine(staticBatchRoot, false); }

        public static void Combine(GameObject[] gos, GameObject staticBatchRoot)
        {
            InternalStaticBatchingUtility.Combine(gos, staticBatchRoot);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern Mesh InternalCombineVertices(MeshSubsetCombineUtility.MeshInstance[] meshes, string meshName);

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void InternalCombineIndices(MeshSubsetCombineUtility.SubMeshInstance[] submeshes, Mesh combinedMesh);
    }
}

using NorvoEngine;

namespace ImageEffects
{
    // What the two grid mesh caches share: whether a batch is whole, and destroying one.
    static class MeshBatch
    {
        // False for no batch or one whose mesh was destroyed from outside; an empty batch is whole.
        public static bool IsWhole(Mesh[] meshes)
        {
            if (meshes == null)
                return false;
            foreach (Mesh mesh in meshes)
                if (mesh == null)
                    return false;
            return true;
        }

        // Destroys the batch's meshes at once and empties its slots; null is accepted.
        public static void Destroy(Mesh[] meshes)
        {
            if (meshes == null)
                return;
            for (int i = 0; i < meshes.Length; i++)
            {
                if (meshes[i] != null)
                {
                    Object.DestroyImmediate(meshes[i]);
                    meshes[i] = null;
                }
            }
        }
    }
}

using NorvoEngine;

namespace ImageEffects
{
    // Meshes of one quad per cell of a width x height grid, shared by every user in the program. A quad's
    // four vertices sit on the cell's position; texture set 0 tells its corners apart and set 1 carries
    // the cell, so a shader can spread the quad on screen.
    public class QuadMeshCache : MonoBehaviour
    {
        static Mesh[] cachedMeshes = null;
        static int cachedCellCount = 0;

        // 4 vertices and 6 indices a quad: 43332 vertices and 64998 indices keep to 16-bit indices.
        public const int kQuadsPerMesh = 10833;

        public static bool HasMeshes()
        {
            return MeshBatch.IsWhole(cachedMeshes);
        }

        public static void ReleaseMeshes()
        {
            MeshBatch.Destroy(cachedMeshes);
            cachedMeshes = null;
        }

        public static Mesh[] GetMeshes(int width, int height)
        {
            if (HasMeshes() && cachedCellCount == width * height)
                return cachedMeshes;
            // The meshes of another size are nobody's once the array is replaced.
            ReleaseMeshes();
            int total = width * height;
            cachedCellCount = total;
            int count = Mathf.CeilToInt((1.0f * total) / (1.0f * kQuadsPerMesh));
            cachedMeshes = new Mesh[count];
            int k = 0;
            for (int first = 0; first < total; first += kQuadsPerMesh)
            {
                int n = Mathf.FloorToInt(Mathf.Clamp(total - first, 0, kQuadsPerMesh));
                cachedMeshes[k] = BuildMesh(n, first, width, height);
                k++;
            }
            return cachedMeshes;
        }

        public static Mesh BuildMesh(int quadCount, int firstCell, int width, int height)
        {
            var mesh = new Mesh();
            mesh.hideFlags = HideFlags.DontSave;
            var positions = new Vector3[quadCount * 4];
            var corners = new Vector2[quadCount * 4];
            var cells = new Vector2[quadCount * 4];
            var indices = new int[quadCount * 6];
            for (int i = 0; i < quadCount; i++)
            {
                int c = firstCell + i;
                float x = Mathf.Floor(c % width) / width;
                float y = Mathf.Floor(c / width) / height;
                var position = new Vector3(x * 2f - 1f, y * 2f - 1f, 1f);
                var cell = new Vector2(x, y);
                int v = i * 4;
                for (int corner = 0; corner < 4; corner++)
                {
                    positions[v + corner] = position;
                    cells[v + corner] = cell;
                }
                corners[v] = new Vector2(0f, 0f);
                corners[v + 1] = new Vector2(1f, 0f);
                corners[v + 2] = new Vector2(0f, 1f);
                corners[v + 3] = new Vector2(1f, 1f);
                int t = i * 6;
                indices[t] = v;
                indices[t + 1] = v + 1;
                indices[t + 2] = v + 2;
                indices[t + 3] = v + 1;
                indices[t + 4] = v + 2;
                indices[t + 5] = v + 3;
            }
            mesh.vertices = positions;
            mesh.triangles = indices;
            mesh.uv = corners;
            mesh.uv2 = cells;
            return mesh;
        }

        public virtual void ScriptBody() { }
    }
}

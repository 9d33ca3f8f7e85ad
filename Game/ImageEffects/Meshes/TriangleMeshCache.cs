using NorvoEngine;

namespace ImageEffects
{
    // Meshes of one triangle per cell of a width x height grid, shared by every user in the program. A
    // triangle's three vertices sit on the cell's position; texture set 0 tells its corners apart and set
    // 1 carries the cell, so a shader can expand it on screen.
    public class TriangleMeshCache : MonoBehaviour
    {
        static Mesh[] cachedMeshes = null;
        static int cachedCellCount = 0;

        // 3 vertices a triangle: 64998 vertices keep to 16-bit indices.
        public const int kTrianglesPerMesh = 21666;

        public static bool IsCacheValid()
        {
            return MeshBatch.IsWhole(cachedMeshes);
        }

        public static void ReleaseMeshes()
        {
            MeshBatch.Destroy(cachedMeshes);
            cachedMeshes = null;
        }

        public static Mesh[] MeshesForGrid(int width, int height)
        {
            int total = width * height;
            if (IsCacheValid() && cachedCellCount == total)
                return cachedMeshes;
            // The meshes of another size are nobody's once the array is replaced.
            ReleaseMeshes();
            cachedCellCount = total;
            int count = Mathf.CeilToInt((1.0f * total) / (1.0f * kTrianglesPerMesh));
            cachedMeshes = new Mesh[count];
            int k = 0;
            for (int first = 0; first < total; first += kTrianglesPerMesh)
            {
                int n = Mathf.FloorToInt(Mathf.Clamp(total - first, 0, kTrianglesPerMesh));
                cachedMeshes[k] = BuildMesh(n, first, width, height);
                k++;
            }
            return cachedMeshes;
        }

        public static Mesh BuildMesh(int triangleCount, int firstCell, int width, int height)
        {
            var mesh = new Mesh();
            mesh.hideFlags = HideFlags.DontSave;
            var positions = new Vector3[triangleCount * 3];
            var corners = new Vector2[triangleCount * 3];
            var cells = new Vector2[triangleCount * 3];
            var indices = new int[triangleCount * 3];
            for (int i = 0; i < triangleCount; i++)
            {
                int c = firstCell + i;
                float x = Mathf.Floor(c % width) / width;
                float y = Mathf.Floor(c / width) / height;
                var position = new Vector3(x * 2f - 1f, y * 2f - 1f, 1f);
                var cell = new Vector2(x, y);
                int v = i * 3;
                for (int corner = 0; corner < 3; corner++)
                {
                    positions[v + corner] = position;
                    cells[v + corner] = cell;
                    indices[v + corner] = v + corner;
                }
                corners[v] = new Vector2(0f, 0f);
                corners[v + 1] = new Vector2(1f, 0f);
                corners[v + 2] = new Vector2(0f, 1f);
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

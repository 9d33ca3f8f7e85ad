// Managed loops over Mesh.vertices: the sprite toolkit's road, at the largest vertex count a mesh takes.
using NorvoEngine;

namespace NorvoBench
{
    public static class MeshBindingLoops
    {
        public const int kVertices = 65000;

        static Vector3[] MakeVertices()
        {
            var vertices = new Vector3[kVertices];
            for (int i = 0; i < kVertices; ++i)
                vertices[i] = new Vector3(i, i * 0.5f, -i);
            return vertices;
        }

        public static Mesh MakeMesh()
        {
            var mesh = new Mesh();
            mesh.vertices = MakeVertices();
            return mesh;
        }

        public static Vector3[] MakeArray() { return MakeVertices(); }

        // Same count every time: no bounds are recomputed, as when a toolkit moves its sprite's corners.
        public static void SetVertices(Mesh mesh, Vector3[] vertices, int count)
        {
            for (int i = 0; i < count; ++i)
                mesh.vertices = vertices;
        }

        public static int GetVertices(Mesh mesh, int count)
        {
            int total = 0;
            for (int i = 0; i < count; ++i)
                total += mesh.vertices.Length;
            return total;
        }
    }
}

// The loaded navigation mesh as triangles; three empty arrays without a mesh.
namespace NorvoEngine
{
    public struct NavMeshTriangulation
    {
        public Vector3[] vertices;
        public int[] indices; // three vertex indices per triangle
        public int[] layers;  // the navigation layer of each triangle
    }
}

using NorvoEngine;

namespace SpriteToolkit
{
    // A depth-only rectangle that hides what lies behind it: its mesh goes to the object's mesh filter,
    // `depth` in front of the transform and placed around it by the anchor. The depth-only material and
    // the renderer come from the scene. Owns the mesh it creates.
    public class sp2dUIMask : MonoBehaviour
    {
        static readonly int[] cornerTriangles = { 0, 2, 1, 2, 3, 1 };

        public sp2dUIQuad.Anchor anchor = sp2dUIQuad.Anchor.MiddleCenter;
        public Vector2 size = new Vector2(1, 1);
        public float depth = 1f;
        Mesh mesh;

        void Awake() { Build(); }

        void OnDestroy()
        {
            if (mesh != null)
                Destroy(mesh);
        }

        public void Build()
        {
            MeshFilter filter = GetComponent<MeshFilter>();
            if (filter == null)
                filter = gameObject.AddComponent<MeshFilter>();
            if (mesh == null)
            {
                mesh = new Mesh();
                mesh.MarkDynamic();
                mesh.hideFlags = HideFlags.DontSave;
                filter.mesh = mesh;
            }
            int a = (int)anchor;
            var origin = new Vector3(-(a % 3) * 0.5f * size.x, -(a / 3) * 0.5f * size.y, 0f);
            float w = size.x, h = size.y;
            mesh.vertices = new[] {
                origin + new Vector3(0, 0, -depth), origin + new Vector3(w, 0, -depth),
                origin + new Vector3(0, h, -depth), origin + new Vector3(w, h, -depth),
            };
            mesh.triangles = cornerTriangles;
            mesh.RecalculateBounds();
        }
    }
}

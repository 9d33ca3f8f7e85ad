using NorvoEngine;

namespace SpriteToolkit
{
    // A flat rectangle mesh for the object's mesh filter, `depth` in front of the transform and placed
    // around it by an anchor, with an optional box collider of the same rectangle. Layouts resize it from
    // its edges. The material and renderer come from the scene. Owns the mesh it creates.
    public class sp2dUIQuad : MonoBehaviour
    {
        public enum Anchor
        {
            LowerLeft = 0,
            LowerCenter = 1,
            LowerRight = 2,
            MiddleLeft = 3,
            MiddleCenter = 4,
            MiddleRight = 5,
            UpperLeft = 6,
            UpperCenter = 7,
            UpperRight = 8,
        }

        const float kColliderThickness = 0.0002f;
        const float kZeroSize = 1e-6f; // an axis this thin reshapes with its origin at 0

        static readonly Vector2[] cornerUVs = { new Vector2(0, 0), new Vector2(1, 0), new Vector2(0, 1), new Vector2(1, 1) };
        // Clockwise as the camera looking along +z sees them: the front face.
        static readonly int[] cornerTriangles = { 0, 2, 1, 2, 3, 1 };

        public MeshFilter meshFilter;
        public BoxCollider boxCollider;
        public Anchor anchor = Anchor.MiddleCenter;
        public Vector2 size = new Vector2(1, 1);
        public float depth = 1f;
        public bool createBoxCollider = true;

        public MeshFilter MeshFilter
        {
            get
            {
                if (meshFilter == null)
                    meshFilter = GetComponent<MeshFilter>();
                return meshFilter;
            }
        }

        public BoxCollider BoxCollider
        {
            get
            {
                if (boxCollider == null)
                    boxCollider = GetComponent<BoxCollider>();
                return boxCollider;
            }
        }

        void Awake() { Build(); }

        void OnDestroy()
        {
            if (MeshFilter != null && MeshFilter.sharedMesh != null)
                Destroy(MeshFilter.sharedMesh);
        }

        // The rectangle's lower-left corner relative to the transform.
        public Vector3 AnchorOffset()
        {
            int a = (int)anchor;
            return new Vector3(-(a % 3) * 0.5f * size.x, -(a / 3) * 0.5f * size.y, 0f);
        }

        public void Build()
        {
            MeshFilter filter = MeshFilter;
            if (filter == null)
            {
                Debug.LogError(sp2dUIConstants.kQuadWithoutMeshFilter + name);
                return;
            }
            Mesh mesh = filter.sharedMesh;
            if (mesh == null)
            {
                mesh = new Mesh();
                mesh.MarkDynamic();
                mesh.hideFlags = HideFlags.DontSave;
                filter.mesh = FillMesh(mesh);
            }
            else
                FillMesh(mesh);

            if (!createBoxCollider)
            {
                if (BoxCollider != null)
                {
                    Destroy(boxCollider);
                    boxCollider = null;
                }
                return;
            }
            if (BoxCollider == null)
                boxCollider = gameObject.AddComponent<BoxCollider>();
            Bounds bounds = mesh.bounds;
            boxCollider.center = new Vector3(bounds.center.x, bounds.center.y, -depth);
            boxCollider.size = new Vector3(bounds.size.x, bounds.size.y, kColliderThickness);
        }

        public Mesh FillMesh(Mesh mesh)
        {
            Vector3 origin = AnchorOffset();
            float w = size.x, h = size.y;
            mesh.vertices = new[] {
                origin + new Vector3(0, 0, -depth), origin + new Vector3(w, 0, -depth),
                origin + new Vector3(0, h, -depth), origin + new Vector3(w, h, -depth),
            };
            mesh.uv = cornerUVs;
            mesh.triangles = cornerTriangles;
            var bounds = new Bounds();
            bounds.SetMinMax(origin, origin + new Vector3(w, h, 0));
            mesh.bounds = bounds;
            return mesh;
        }

        // The layout's change of the min and max corner: the lower-left corner lands where the layout
        // wants it, and the transform moves so the anchor keeps its meaning.
        public void Reshape(Vector3 deltaMin, Vector3 deltaMax)
        {
            var oldSize = new Vector3(size.x, size.y, 0f);
            Vector3 oldOrigin = AnchorOffset();
            Vector3 newSize = oldSize + deltaMax - deltaMin;
            var newOrigin = new Vector3(ScaledOrigin(oldOrigin.x, oldSize.x, newSize.x),
                                        ScaledOrigin(oldOrigin.y, oldSize.y, newSize.y), 0f);
            transform.position = transform.TransformPoint(oldOrigin + deltaMin - newOrigin);
            size = new Vector2(newSize.x, newSize.y);
            Build();
        }

        static float ScaledOrigin(float origin, float oldSize, float newSize)
        {
            return Mathf.Abs(oldSize) < kZeroSize ? 0f : origin * newSize / oldSize;
        }
    }
}

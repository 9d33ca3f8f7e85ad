using System;
using NorvoEngine;

namespace SpriteToolkit
{
    // One sprite of a collection: its geometry at scale 1, texture coordinates, bounds, material and
    // collider data. An empty name marks an empty slot.
    [Serializable]
    public class sp2dSpriteDefinition
    {
        [Serializable]
        public class AttachPoint
        {
            public string name = "";
            public Vector3 position = Vector3.zero;
            public float angle; // degrees about z

            public void CopyFrom(AttachPoint other)
            {
                name = other.name;
                position = other.position;
                angle = other.angle;
            }

            public bool CompareTo(AttachPoint other)
            {
                return name == other.name && position == other.position && angle == other.angle;
            }
        }

        [Serializable]
        public class ColliderShape
        {
            public const int kBox = 0;
            public const int kCircle = 1;

            public string name = "";
            public Vector3[] points = new Vector3[0];
            public float[] values = new float[0];
            public int kind;
            public Vector3 origin;
            public float angle;

            public ColliderShape(int kind, Vector3 origin, float angle)
            {
                this.kind = kind;
                this.origin = origin;
                this.angle = angle;
            }

            public Vector3 GetSize() { return kind == kBox && points.Length > 0 ? points[0] : Vector3.zero; }

            public float GetRadius() { return kind == kCircle && values.Length > 0 ? values[0] : 0f; }
        }

        // physicsKind
        public const int kPhysics3D = 0;
        public const int kPhysics2D = 1;
        // colliderKind
        public const int kColliderUnset = 0;
        public const int kColliderNone = 1;
        public const int kColliderBox = 2;
        public const int kColliderMesh = 3;

        public string name = "";
        public Vector3[] bounds = new Vector3[] { Vector3.zero, Vector3.zero };          // centre, size
        public Vector3[] untrimmedBounds = new Vector3[] { Vector3.zero, Vector3.zero }; // centre, size
        public Vector3[] positions = new Vector3[0];
        public Vector3[] normals = new Vector3[0];
        public Vector4[] tangents = new Vector4[0];
        public Vector2[] uvs = new Vector2[0];
        public int[] indices = new int[] { 0, 3, 1, 2, 3, 0 };
        public Material material;
        [NonSerialized]
        public Material materialInstance;
        public ColliderShape[] colliderShapes = new ColliderShape[0];
        public Vector3[] colliderPoints = new Vector3[0];
        public int[] colliderIndicesFront = new int[0];
        public int[] colliderIndicesBack = new int[0];
        public sp2dColliderOutline2D[] polygonOutlines2D = new sp2dColliderOutline2D[0];
        public sp2dColliderOutline2D[] edgeOutlines2D = new sp2dColliderOutline2D[0];
        public AttachPoint[] attachPoints = new AttachPoint[0];
        public Vector2 texelSize;
        public int materialId;
        public int atlasRotation; // 0 upright; 1 or 2 a quarter turn (u runs along the sprite's y)
        public bool customMesh;
        public int physicsKind;
        public int colliderKind;
        public bool convexCollider;

        public bool IsValid() { return !string.IsNullOrEmpty(name); }

        public Bounds GetBounds() { return BoundsOf(bounds); }

        public Bounds GetUntrimmedBounds() { return BoundsOf(untrimmedBounds); }

        // A stored pair shorter than centre and size reads as empty bounds at the origin.
        static Bounds BoundsOf(Vector3[] pair)
        {
            return pair != null && pair.Length >= 2 ? new Bounds(pair[0], pair[1]) : new Bounds(Vector3.zero, Vector3.zero);
        }
    }
}

using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    // The overlaps: the first collider found (or null), all of them, or as many as the results array holds
    // (the rest of the array untouched), ordered by the colliders' z.
    public static partial class Physics2D
    {
        public static Collider2D OverlapPoint(Vector2 point, int layerMask, float minDepth, float maxDepth)
        {
            return INTERNAL_CALL_OverlapPoint(ref point, layerMask, minDepth, maxDepth);
        }

        public static Collider2D OverlapPoint(Vector2 point, int layerMask, float minDepth)
        {
            return INTERNAL_CALL_OverlapPoint(ref point, layerMask, minDepth, float.PositiveInfinity);
        }

        public static Collider2D OverlapPoint(Vector2 point, int layerMask)
        {
            return INTERNAL_CALL_OverlapPoint(ref point, layerMask, float.NegativeInfinity, float.PositiveInfinity);
        }

        public static Collider2D OverlapPoint(Vector2 point)
        {
            return INTERNAL_CALL_OverlapPoint(ref point, DefaultRaycastLayers, float.NegativeInfinity,
                                              float.PositiveInfinity);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern Collider2D INTERNAL_CALL_OverlapPoint(ref Vector2 point, int layerMask, float minDepth,
                                                            float maxDepth);

        public static Collider2D[] OverlapPointAll(Vector2 point, int layerMask, float minDepth, float maxDepth)
        {
            return INTERNAL_CALL_OverlapPointAll(ref point, layerMask, minDepth, maxDepth);
        }

        public static Collider2D[] OverlapPointAll(Vector2 point, int layerMask, float minDepth)
        {
            return INTERNAL_CALL_OverlapPointAll(ref point, layerMask, minDepth, float.PositiveInfinity);
        }

        public static Collider2D[] OverlapPointAll(Vector2 point, int layerMask)
        {
            return INTERNAL_CALL_OverlapPointAll(ref point, layerMask, float.NegativeInfinity,
                                                 float.PositiveInfinity);
        }

        public static Collider2D[] OverlapPointAll(Vector2 point)
        {
            return INTERNAL_CALL_OverlapPointAll(ref point, DefaultRaycastLayers, float.NegativeInfinity,
                                                 float.PositiveInfinity);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern Collider2D[] INTERNAL_CALL_OverlapPointAll(ref Vector2 point, int layerMask,
                                                                 float minDepth, float maxDepth);

        public static int OverlapPointNonAlloc(Vector2 point, Collider2D[] results, int layerMask,
                                               float minDepth, float maxDepth)
        {
            return INTERNAL_CALL_OverlapPointNonAlloc(ref point, results, layerMask, minDepth, maxDepth);
        }

        public static int OverlapPointNonAlloc(Vector2 point, Collider2D[] results, int layerMask, float minDepth)
        {
            return INTERNAL_CALL_OverlapPointNonAlloc(ref point, results, layerMask, minDepth,
                                                      float.PositiveInfinity);
        }

        public static int OverlapPointNonAlloc(Vector2 point, Collider2D[] results, int layerMask)
        {
            return INTERNAL_CALL_OverlapPointNonAlloc(ref point, results, layerMask, float.NegativeInfinity,
                                                      float.PositiveInfinity);
        }

        public static int OverlapPointNonAlloc(Vector2 point, Collider2D[] results)
        {
            return INTERNAL_CALL_OverlapPointNonAlloc(ref point, results, DefaultRaycastLayers,
                                                      float.NegativeInfinity, float.PositiveInfinity);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern int INTERNAL_CALL_OverlapPointNonAlloc(ref Vector2 point, Collider2D[] results,
                                                             int layerMask, float minDepth, float maxDepth);

        public static Collider2D OverlapCircle(Vector2 point, float radius, int layerMask, float minDepth,
                                               float maxDepth)
        {
            return INTERNAL_CALL_OverlapCircle(ref point, radius, layerMask, minDepth, maxDepth);
        }

        public static Collider2D OverlapCircle(Vector2 point, float radius, int layerMask, float minDepth)
        {
            return INTERNAL_CALL_OverlapCircle(ref point, radius, layerMask, minDepth, float.PositiveInfinity);
        }

        public static Collider2D OverlapCircle(Vector2 point, float radius, int layerMask)
        {
            return INTERNAL_CALL_OverlapCircle(ref point, radius, layerMask, float.NegativeInfinity,
                                               float.PositiveInfinity);
        }

        public static Collider2D OverlapCircle(Vector2 point, float radius)
        {
            return INTERNAL_CALL_OverlapCircle(ref point, radius, DefaultRaycastLayers, float.NegativeInfinity,
                                               float.PositiveInfinity);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern Collider2D INTERNAL_CALL_OverlapCircle(ref Vector2 point, float radius, int layerMask,
                                                             float minDepth, float maxDepth);

        public static Collider2D[] OverlapCircleAll(Vector2 point, float radius, int layerMask, float minDepth,
                                                    float maxDepth)
        {
            return INTERNAL_CALL_OverlapCircleAll(ref point, radius, layerMask, minDepth, maxDepth);
        }

        public static Collider2D[] OverlapCircleAll(Vector2 point, float radius, int layerMask, float minDepth)
        {
            return INTERNAL_CALL_OverlapCircleAll(ref point, radius, layerMask, minDepth, float.PositiveInfinity);
        }

        public static Collider2D[] OverlapCircleAll(Vector2 point, float radius, int layerMask)
        {
            return INTERNAL_CALL_OverlapCircleAll(ref point, radius, layerMask, float.NegativeInfinity,
                                                  float.PositiveInfinity);
        }

        public static Collider2D[] OverlapCircleAll(Vector2 point, float radius)
        {
            return INTERNAL_CALL_OverlapCircleAll(ref point, radius, DefaultRaycastLayers,
                                                  float.NegativeInfinity, float.PositiveInfinity);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern Collider2D[] INTERNAL_CALL_OverlapCircleAll(ref Vector2 point, float radius,
                                                                  int layerMask, float minDepth, float maxDepth);

        public static int OverlapCircleNonAlloc(Vector2 point, float radius, Collider2D[] results,
                                                int layerMask, float minDepth, float maxDepth)
        {
            return INTERNAL_CALL_OverlapCircleNonAlloc(ref point, radius, results, layerMask, minDepth, maxDepth);
        }

        public static int OverlapCircleNonAlloc(Vector2 point, float radius, Collider2D[] results,
                                                int layerMask, float minDepth)
        {
            return INTERNAL_CALL_OverlapCircleNonAlloc(ref point, radius, results, layerMask, minDepth,
                                                       float.PositiveInfinity);
        }

        public static int OverlapCircleNonAlloc(Vector2 point, float radius, Collider2D[] results, int layerMask)
        {
            return INTERNAL_CALL_OverlapCircleNonAlloc(ref point, radius, results, layerMask,
                                                       float.NegativeInfinity, float.PositiveInfinity);
        }

        public static int OverlapCircleNonAlloc(Vector2 point, float radius, Collider2D[] results)
        {
            return INTERNAL_CALL_OverlapCircleNonAlloc(ref point, radius, results, DefaultRaycastLayers,
                                                       float.NegativeInfinity, float.PositiveInfinity);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern int INTERNAL_CALL_OverlapCircleNonAlloc(ref Vector2 point, float radius,
                                                              Collider2D[] results, int layerMask,
                                                              float minDepth, float maxDepth);

        public static Collider2D OverlapArea(Vector2 pointA, Vector2 pointB, int layerMask, float minDepth,
                                             float maxDepth)
        {
            return INTERNAL_CALL_OverlapArea(ref pointA, ref pointB, layerMask, minDepth, maxDepth);
        }

        public static Collider2D OverlapArea(Vector2 pointA, Vector2 pointB, int layerMask, float minDepth)
        {
            return INTERNAL_CALL_OverlapArea(ref pointA, ref pointB, layerMask, minDepth, float.PositiveInfinity);
        }

        public static Collider2D OverlapArea(Vector2 pointA, Vector2 pointB, int layerMask)
        {
            return INTERNAL_CALL_OverlapArea(ref pointA, ref pointB, layerMask, float.NegativeInfinity,
                                             float.PositiveInfinity);
        }

        public static Collider2D OverlapArea(Vector2 pointA, Vector2 pointB)
        {
            return INTERNAL_CALL_OverlapArea(ref pointA, ref pointB, DefaultRaycastLayers,
                                             float.NegativeInfinity, float.PositiveInfinity);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern Collider2D INTERNAL_CALL_OverlapArea(ref Vector2 pointA, ref Vector2 pointB,
                                                           int layerMask, float minDepth, float maxDepth);

        public static Collider2D[] OverlapAreaAll(Vector2 pointA, Vector2 pointB, int layerMask,
                                                  float minDepth, float maxDepth)
        {
            return INTERNAL_CALL_OverlapAreaAll(ref pointA, ref pointB, layerMask, minDepth, maxDepth);
        }

        public static Collider2D[] OverlapAreaAll(Vector2 pointA, Vector2 pointB, int layerMask, float minDepth)
        {
            return INTERNAL_CALL_OverlapAreaAll(ref pointA, ref pointB, layerMask, minDepth, float.PositiveInfinity);
        }

        public static Collider2D[] OverlapAreaAll(Vector2 pointA, Vector2 pointB, int layerMask)
        {
            return INTERNAL_CALL_OverlapAreaAll(ref pointA, ref pointB, layerMask, float.NegativeInfinity,
                                                float.PositiveInfinity);
        }

        public static Collider2D[] OverlapAreaAll(Vector2 pointA, Vector2 pointB)
        {
            return INTERNAL_CALL_OverlapAreaAll(ref pointA, ref pointB, DefaultRaycastLayers,
                                                float.NegativeInfinity, float.PositiveInfinity);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern Collider2D[] INTERNAL_CALL_OverlapAreaAll(ref Vector2 pointA, ref Vector2 pointB,
                                                                int layerMask, float minDepth, float maxDepth);

        public static int OverlapAreaNonAlloc(Vector2 pointA, Vector2 pointB, Collider2D[] results,
                                              int layerMask, float minDepth, float maxDepth)
        {
            return INTERNAL_CALL_OverlapAreaNonAlloc(ref pointA, ref pointB, results, layerMask, minDepth, maxDepth);
        }

        public static int OverlapAreaNonAlloc(Vector2 pointA, Vector2 pointB, Collider2D[] results,
                                              int layerMask, float minDepth)
        {
            return INTERNAL_CALL_OverlapAreaNonAlloc(ref pointA, ref pointB, results, layerMask, minDepth,
                                                     float.PositiveInfinity);
        }

        public static int OverlapAreaNonAlloc(Vector2 pointA, Vector2 pointB, Collider2D[] results, int layerMask)
        {
            return INTERNAL_CALL_OverlapAreaNonAlloc(ref pointA, ref pointB, results, layerMask,
                                                     float.NegativeInfinity, float.PositiveInfinity);
        }

        public static int OverlapAreaNonAlloc(Vector2 pointA, Vector2 pointB, Collider2D[] results)
        {
            return INTERNAL_CALL_OverlapAreaNonAlloc(ref pointA, ref pointB, results, DefaultRaycastLayers,
                                                     float.NegativeInfinity, float.PositiveInfinity);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern int INTERNAL_CALL_OverlapAreaNonAlloc(ref Vector2 pointA, ref Vector2 pointB,
                                                            Collider2D[] results, int layerMask,
                                                            float minDepth, float maxDepth);
    }
}

using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    // The casts: single, All (a new array, empty without hits) and NonAlloc (at most results.Length hits
    // written from index 0, the rest of the array untouched) forms of each family.
    public static partial class Physics2D
    {
        public static RaycastHit2D Linecast(Vector2 start, Vector2 end, int layerMask, float minDepth, float maxDepth)
        {
            RaycastHit2D hit = new RaycastHit2D();
            Internal_Linecast(start, end, layerMask, minDepth, maxDepth, out hit);
            return hit;
        }

        public static RaycastHit2D Linecast(Vector2 start, Vector2 end, int layerMask, float minDepth)
        {
            return Linecast(start, end, layerMask, minDepth, float.PositiveInfinity);
        }

        public static RaycastHit2D Linecast(Vector2 start, Vector2 end, int layerMask)
        {
            return Linecast(start, end, layerMask, float.NegativeInfinity, float.PositiveInfinity);
        }

        public static RaycastHit2D Linecast(Vector2 start, Vector2 end)
        {
            return Linecast(start, end, DefaultRaycastLayers, float.NegativeInfinity, float.PositiveInfinity);
        }

        static void Internal_Linecast(Vector2 start, Vector2 end, int layerMask, float minDepth,
                                      float maxDepth, out RaycastHit2D hit)
        {
            INTERNAL_CALL_Internal_Linecast(ref start, ref end, layerMask, minDepth, maxDepth, out hit);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_CALL_Internal_Linecast(ref Vector2 start, ref Vector2 end, int layerMask,
                                                           float minDepth, float maxDepth, out RaycastHit2D hit);

        public static RaycastHit2D[] LinecastAll(Vector2 start, Vector2 end, int layerMask, float minDepth,
                                                 float maxDepth)
        {
            return INTERNAL_CALL_LinecastAll(ref start, ref end, layerMask, minDepth, maxDepth);
        }

        public static RaycastHit2D[] LinecastAll(Vector2 start, Vector2 end, int layerMask, float minDepth)
        {
            return INTERNAL_CALL_LinecastAll(ref start, ref end, layerMask, minDepth, float.PositiveInfinity);
        }

        public static RaycastHit2D[] LinecastAll(Vector2 start, Vector2 end, int layerMask)
        {
            return INTERNAL_CALL_LinecastAll(ref start, ref end, layerMask, float.NegativeInfinity,
                                             float.PositiveInfinity);
        }

        public static RaycastHit2D[] LinecastAll(Vector2 start, Vector2 end)
        {
            return INTERNAL_CALL_LinecastAll(ref start, ref end, DefaultRaycastLayers, float.NegativeInfinity,
                                             float.PositiveInfinity);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern RaycastHit2D[] INTERNAL_CALL_LinecastAll(ref Vector2 start, ref Vector2 end,
                                                               int layerMask, float minDepth, float maxDepth);

        public static int LinecastNonAlloc(Vector2 start, Vector2 end, RaycastHit2D[] results, int layerMask,
                                           float minDepth, float maxDepth)
        {
            return INTERNAL_CALL_LinecastNonAlloc(ref start, ref end, results, layerMask, minDepth, maxDepth);
        }

        public static int LinecastNonAlloc(Vector2 start, Vector2 end, RaycastHit2D[] results, int layerMask,
                                           float minDepth)
        {
            return INTERNAL_CALL_LinecastNonAlloc(ref start, ref end, results, layerMask, minDepth,
                                                  float.PositiveInfinity);
        }

        public static int LinecastNonAlloc(Vector2 start, Vector2 end, RaycastHit2D[] results, int layerMask)
        {
            return INTERNAL_CALL_LinecastNonAlloc(ref start, ref end, results, layerMask,
                                                  float.NegativeInfinity, float.PositiveInfinity);
        }

        public static int LinecastNonAlloc(Vector2 start, Vector2 end, RaycastHit2D[] results)
        {
            return INTERNAL_CALL_LinecastNonAlloc(ref start, ref end, results, DefaultRaycastLayers,
                                                  float.NegativeInfinity, float.PositiveInfinity);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern int INTERNAL_CALL_LinecastNonAlloc(ref Vector2 start, ref Vector2 end,
                                                         RaycastHit2D[] results, int layerMask, float minDepth,
                                                         float maxDepth);

        public static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask,
                                           float minDepth, float maxDepth)
        {
            RaycastHit2D hit = new RaycastHit2D();
            Internal_Raycast(origin, direction, distance, layerMask, minDepth, maxDepth, out hit);
            return hit;
        }

        public static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask,
                                           float minDepth)
        {
            return Raycast(origin, direction, distance, layerMask, minDepth, float.PositiveInfinity);
        }

        public static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask)
        {
            return Raycast(origin, direction, distance, layerMask, float.NegativeInfinity, float.PositiveInfinity);
        }

        public static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance)
        {
            return Raycast(origin, direction, distance, DefaultRaycastLayers, float.NegativeInfinity,
                           float.PositiveInfinity);
        }

        public static RaycastHit2D Raycast(Vector2 origin, Vector2 direction)
        {
            return Raycast(origin, direction, float.PositiveInfinity, DefaultRaycastLayers,
                           float.NegativeInfinity, float.PositiveInfinity);
        }

        static void Internal_Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask,
                                     float minDepth, float maxDepth, out RaycastHit2D hit)
        {
            INTERNAL_CALL_Internal_Raycast(ref origin, ref direction, distance, layerMask, minDepth, maxDepth,
                                           out hit);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_CALL_Internal_Raycast(ref Vector2 origin, ref Vector2 direction,
                                                          float distance, int layerMask, float minDepth,
                                                          float maxDepth, out RaycastHit2D hit);

        public static RaycastHit2D[] RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                int layerMask, float minDepth, float maxDepth)
        {
            return INTERNAL_CALL_RaycastAll(ref origin, ref direction, distance, layerMask, minDepth, maxDepth);
        }

        public static RaycastHit2D[] RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                int layerMask, float minDepth)
        {
            return INTERNAL_CALL_RaycastAll(ref origin, ref direction, distance, layerMask, minDepth,
                                            float.PositiveInfinity);
        }

        public static RaycastHit2D[] RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask)
        {
            return INTERNAL_CALL_RaycastAll(ref origin, ref direction, distance, layerMask,
                                            float.NegativeInfinity, float.PositiveInfinity);
        }

        public static RaycastHit2D[] RaycastAll(Vector2 origin, Vector2 direction, float distance)
        {
            return INTERNAL_CALL_RaycastAll(ref origin, ref direction, distance, DefaultRaycastLayers,
                                            float.NegativeInfinity, float.PositiveInfinity);
        }

        public static RaycastHit2D[] RaycastAll(Vector2 origin, Vector2 direction)
        {
            return INTERNAL_CALL_RaycastAll(ref origin, ref direction, float.PositiveInfinity,
                                            DefaultRaycastLayers, float.NegativeInfinity, float.PositiveInfinity);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern RaycastHit2D[] INTERNAL_CALL_RaycastAll(ref Vector2 origin, ref Vector2 direction,
                                                              float distance, int layerMask, float minDepth,
                                                              float maxDepth);

        public static int RaycastNonAlloc(Vector2 origin, Vector2 direction, RaycastHit2D[] results,
                                          float distance, int layerMask, float minDepth, float maxDepth)
        {
            return INTERNAL_CALL_RaycastNonAlloc(ref origin, ref direction, results, distance, layerMask,
                                                 minDepth, maxDepth);
        }

        public static int RaycastNonAlloc(Vector2 origin, Vector2 direction, RaycastHit2D[] results,
                                          float distance, int layerMask, float minDepth)
        {
            return INTERNAL_CALL_RaycastNonAlloc(ref origin, ref direction, results, distance, layerMask,
                                                 minDepth, float.PositiveInfinity);
        }

        public static int RaycastNonAlloc(Vector2 origin, Vector2 direction, RaycastHit2D[] results,
                                          float distance, int layerMask)
        {
            return INTERNAL_CALL_RaycastNonAlloc(ref origin, ref direction, results, distance, layerMask,
                                                 float.NegativeInfinity, float.PositiveInfinity);
        }

        public static int RaycastNonAlloc(Vector2 origin, Vector2 direction, RaycastHit2D[] results, float distance)
        {
            return INTERNAL_CALL_RaycastNonAlloc(ref origin, ref direction, results, distance,
                                                 DefaultRaycastLayers, float.NegativeInfinity,
                                                 float.PositiveInfinity);
        }

        public static int RaycastNonAlloc(Vector2 origin, Vector2 direction, RaycastHit2D[] results)
        {
            return INTERNAL_CALL_RaycastNonAlloc(ref origin, ref direction, results, float.PositiveInfinity,
                                                 DefaultRaycastLayers, float.NegativeInfinity,
                                                 float.PositiveInfinity);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern int INTERNAL_CALL_RaycastNonAlloc(ref Vector2 origin, ref Vector2 direction,
                                                        RaycastHit2D[] results, float distance, int layerMask,
                                                        float minDepth, float maxDepth);

        public static RaycastHit2D CircleCast(Vector2 origin, float radius, Vector2 direction, float distance,
                                              int layerMask, float minDepth, float maxDepth)
        {
            RaycastHit2D hit = new RaycastHit2D();
            Internal_CircleCast(origin, radius, direction, distance, layerMask, minDepth, maxDepth, out hit);
            return hit;
        }

        public static RaycastHit2D CircleCast(Vector2 origin, float radius, Vector2 direction, float distance,
                                              int layerMask, float minDepth)
        {
            return CircleCast(origin, radius, direction, distance, layerMask, minDepth, float.PositiveInfinity);
        }

        public static RaycastHit2D CircleCast(Vector2 origin, float radius, Vector2 direction, float distance,
                                              int layerMask)
        {
            return CircleCast(origin, radius, direction, distance, layerMask, float.NegativeInfinity,
                              float.PositiveInfinity);
        }

        public static RaycastHit2D CircleCast(Vector2 origin, float radius, Vector2 direction, float distance)
        {
            return CircleCast(origin, radius, direction, distance, DefaultRaycastLayers,
                              float.NegativeInfinity, float.PositiveInfinity);
        }

        public static RaycastHit2D CircleCast(Vector2 origin, float radius, Vector2 direction)
        {
            return CircleCast(origin, radius, direction, float.PositiveInfinity, DefaultRaycastLayers,
                              float.NegativeInfinity, float.PositiveInfinity);
        }

        static void Internal_CircleCast(Vector2 origin, float radius, Vector2 direction, float distance,
                                        int layerMask, float minDepth, float maxDepth, out RaycastHit2D hit)
        {
            INTERNAL_CALL_Internal_CircleCast(ref origin, radius, ref direction, distance, layerMask, minDepth,
                                              maxDepth, out hit);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_CALL_Internal_CircleCast(ref Vector2 origin, float radius,
                                                             ref Vector2 direction, float distance,
                                                             int layerMask, float minDepth, float maxDepth,
                                                             out RaycastHit2D hit);

        public static RaycastHit2D[] CircleCastAll(Vector2 origin, float radius, Vector2 direction,
                                                   float distance, int layerMask, float minDepth, float maxDepth)
        {
            return INTERNAL_CALL_CircleCastAll(ref origin, radius, ref direction, distance, layerMask,
                                               minDepth, maxDepth);
        }

        public static RaycastHit2D[] CircleCastAll(Vector2 origin, float radius, Vector2 direction,
                                                   float distance, int layerMask, float minDepth)
        {
            return INTERNAL_CALL_CircleCastAll(ref origin, radius, ref direction, distance, layerMask,
                                               minDepth, float.PositiveInfinity);
        }

        public static RaycastHit2D[] CircleCastAll(Vector2 origin, float radius, Vector2 direction,
                                                   float distance, int layerMask)
        {
            return INTERNAL_CALL_CircleCastAll(ref origin, radius, ref direction, distance, layerMask,
                                               float.NegativeInfinity, float.PositiveInfinity);
        }

        public static RaycastHit2D[] CircleCastAll(Vector2 origin, float radius, Vector2 direction, float distance)
        {
            return INTERNAL_CALL_CircleCastAll(ref origin, radius, ref direction, distance,
                                               DefaultRaycastLayers, float.NegativeInfinity, float.PositiveInfinity);
        }

        public static RaycastHit2D[] CircleCastAll(Vector2 origin, float radius, Vector2 direction)
        {
            return INTERNAL_CALL_CircleCastAll(ref origin, radius, ref direction, float.PositiveInfinity,
                                               DefaultRaycastLayers, float.NegativeInfinity, float.PositiveInfinity);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern RaycastHit2D[] INTERNAL_CALL_CircleCastAll(ref Vector2 origin, float radius,
                                                                 ref Vector2 direction, float distance,
                                                                 int layerMask, float minDepth, float maxDepth);

        public static int CircleCastNonAlloc(Vector2 origin, float radius, Vector2 direction,
                                             RaycastHit2D[] results, float distance, int layerMask,
                                             float minDepth, float maxDepth)
        {
            return INTERNAL_CALL_CircleCastNonAlloc(ref origin, radius, ref direction, results, distance,
                                                    layerMask, minDepth, maxDepth);
        }

        public static int CircleCastNonAlloc(Vector2 origin, float radius, Vector2 direction,
                                             RaycastHit2D[] results, float distance, int layerMask, float minDepth)
        {
            return INTERNAL_CALL_CircleCastNonAlloc(ref origin, radius, ref direction, results, distance,
                                                    layerMask, minDepth, float.PositiveInfinity);
        }

        public static int CircleCastNonAlloc(Vector2 origin, float radius, Vector2 direction,
                                             RaycastHit2D[] results, float distance, int layerMask)
        {
            return INTERNAL_CALL_CircleCastNonAlloc(ref origin, radius, ref direction, results, distance,
                                                    layerMask, float.NegativeInfinity, float.PositiveInfinity);
        }

        public static int CircleCastNonAlloc(Vector2 origin, float radius, Vector2 direction,
                                             RaycastHit2D[] results, float distance)
        {
            return INTERNAL_CALL_CircleCastNonAlloc(ref origin, radius, ref direction, results, distance,
                                                    DefaultRaycastLayers, float.NegativeInfinity,
                                                    float.PositiveInfinity);
        }

        public static int CircleCastNonAlloc(Vector2 origin, float radius, Vector2 direction, RaycastHit2D[] results)
        {
            return INTERNAL_CALL_CircleCastNonAlloc(ref origin, radius, ref direction, results,
                                                    float.PositiveInfinity, DefaultRaycastLayers,
                                                    float.NegativeInfinity, float.PositiveInfinity);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern int INTERNAL_CALL_CircleCastNonAlloc(ref Vector2 origin, float radius,
                                                           ref Vector2 direction, RaycastHit2D[] results,
                                                           float distance, int layerMask, float minDepth,
                                                           float maxDepth);

        public static RaycastHit2D BoxCast(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                                           float distance, int layerMask, float minDepth, float maxDepth)
        {
            RaycastHit2D hit = new RaycastHit2D();
            Internal_BoxCast(origin, size, angle, direction, distance, layerMask, minDepth, maxDepth, out hit);
            return hit;
        }

        public static RaycastHit2D BoxCast(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                                           float distance, int layerMask, float minDepth)
        {
            return BoxCast(origin, size, angle, direction, distance, layerMask, minDepth, float.PositiveInfinity);
        }

        public static RaycastHit2D BoxCast(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                                           float distance, int layerMask)
        {
            return BoxCast(origin, size, angle, direction, distance, layerMask, float.NegativeInfinity,
                           float.PositiveInfinity);
        }

        public static RaycastHit2D BoxCast(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                                           float distance)
        {
            return BoxCast(origin, size, angle, direction, distance, DefaultRaycastLayers,
                           float.NegativeInfinity, float.PositiveInfinity);
        }

        public static RaycastHit2D BoxCast(Vector2 origin, Vector2 size, float angle, Vector2 direction)
        {
            return BoxCast(origin, size, angle, direction, float.PositiveInfinity, DefaultRaycastLayers,
                           float.NegativeInfinity, float.PositiveInfinity);
        }

        static void Internal_BoxCast(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                                     float distance, int layerMask, float minDepth, float maxDepth,
                                     out RaycastHit2D hit)
        {
            INTERNAL_CALL_Internal_BoxCast(ref origin, ref size, angle, ref direction, distance, layerMask,
                                           minDepth, maxDepth, out hit);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_CALL_Internal_BoxCast(ref Vector2 origin, ref Vector2 size, float angle,
                                                          ref Vector2 direction, float distance, int layerMask,
                                                          float minDepth, float maxDepth, out RaycastHit2D hit);

        public static RaycastHit2D[] BoxCastAll(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                                                float distance, int layerMask, float minDepth, float maxDepth)
        {
            return INTERNAL_CALL_BoxCastAll(ref origin, ref size, angle, ref direction, distance, layerMask,
                                            minDepth, maxDepth);
        }

        public static RaycastHit2D[] BoxCastAll(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                                                float distance, int layerMask, float minDepth)
        {
            return INTERNAL_CALL_BoxCastAll(ref origin, ref size, angle, ref direction, distance, layerMask,
                                            minDepth, float.PositiveInfinity);
        }

        public static RaycastHit2D[] BoxCastAll(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                                                float distance, int layerMask)
        {
            return INTERNAL_CALL_BoxCastAll(ref origin, ref size, angle, ref direction, distance, layerMask,
                                            float.NegativeInfinity, float.PositiveInfinity);
        }

        public static RaycastHit2D[] BoxCastAll(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                                                float distance)
        {
            return INTERNAL_CALL_BoxCastAll(ref origin, ref size, angle, ref direction, distance,
                                            DefaultRaycastLayers, float.NegativeInfinity, float.PositiveInfinity);
        }

        public static RaycastHit2D[] BoxCastAll(Vector2 origin, Vector2 size, float angle, Vector2 direction)
        {
            return INTERNAL_CALL_BoxCastAll(ref origin, ref size, angle, ref direction, float.PositiveInfinity,
                                            DefaultRaycastLayers, float.NegativeInfinity, float.PositiveInfinity);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern RaycastHit2D[] INTERNAL_CALL_BoxCastAll(ref Vector2 origin, ref Vector2 size,
                                                              float angle, ref Vector2 direction,
                                                              float distance, int layerMask, float minDepth,
                                                              float maxDepth);

        public static int BoxCastNonAlloc(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                                          RaycastHit2D[] results, float distance, int layerMask,
                                          float minDepth, float maxDepth)
        {
            return INTERNAL_CALL_BoxCastNonAlloc(ref origin, ref size, angle, ref direction, results, distance,
                                                 layerMask, minDepth, maxDepth);
        }

        public static int BoxCastNonAlloc(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                                          RaycastHit2D[] results, float distance, int layerMask, float minDepth)
        {
            return INTERNAL_CALL_BoxCastNonAlloc(ref origin, ref size, angle, ref direction, results, distance,
                                                 layerMask, minDepth, float.PositiveInfinity);
        }

        public static int BoxCastNonAlloc(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                                          RaycastHit2D[] results, float distance, int layerMask)
        {
            return INTERNAL_CALL_BoxCastNonAlloc(ref origin, ref size, angle, ref direction, results, distance,
                                                 layerMask, float.NegativeInfinity, float.PositiveInfinity);
        }

        public static int BoxCastNonAlloc(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                                          RaycastHit2D[] results, float distance)
        {
            return INTERNAL_CALL_BoxCastNonAlloc(ref origin, ref size, angle, ref direction, results, distance,
                                                 DefaultRaycastLayers, float.NegativeInfinity,
                                                 float.PositiveInfinity);
        }

        public static int BoxCastNonAlloc(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                                          RaycastHit2D[] results)
        {
            return INTERNAL_CALL_BoxCastNonAlloc(ref origin, ref size, angle, ref direction, results,
                                                 float.PositiveInfinity, DefaultRaycastLayers,
                                                 float.NegativeInfinity, float.PositiveInfinity);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern int INTERNAL_CALL_BoxCastNonAlloc(ref Vector2 origin, ref Vector2 size, float angle,
                                                        ref Vector2 direction, RaycastHit2D[] results,
                                                        float distance, int layerMask, float minDepth,
                                                        float maxDepth);

        public static RaycastHit2D GetRayIntersection(Ray ray, float distance, int layerMask)
        {
            RaycastHit2D hit = new RaycastHit2D();
            Internal_GetRayIntersection(ray, distance, layerMask, out hit);
            return hit;
        }

        public static RaycastHit2D GetRayIntersection(Ray ray, float distance)
        {
            return GetRayIntersection(ray, distance, DefaultRaycastLayers);
        }

        public static RaycastHit2D GetRayIntersection(Ray ray)
        {
            return GetRayIntersection(ray, float.PositiveInfinity, DefaultRaycastLayers);
        }

        static void Internal_GetRayIntersection(Ray ray, float distance, int layerMask, out RaycastHit2D hit)
        {
            INTERNAL_CALL_Internal_GetRayIntersection(ref ray, distance, layerMask, out hit);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_CALL_Internal_GetRayIntersection(ref Ray ray, float distance,
                                                                     int layerMask, out RaycastHit2D hit);

        public static RaycastHit2D[] GetRayIntersectionAll(Ray ray, float distance, int layerMask)
        {
            return INTERNAL_CALL_GetRayIntersectionAll(ref ray, distance, layerMask);
        }

        public static RaycastHit2D[] GetRayIntersectionAll(Ray ray, float distance)
        {
            return INTERNAL_CALL_GetRayIntersectionAll(ref ray, distance, DefaultRaycastLayers);
        }

        public static RaycastHit2D[] GetRayIntersectionAll(Ray ray)
        {
            return INTERNAL_CALL_GetRayIntersectionAll(ref ray, float.PositiveInfinity, DefaultRaycastLayers);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern RaycastHit2D[] INTERNAL_CALL_GetRayIntersectionAll(ref Ray ray, float distance, int layerMask);

        public static int GetRayIntersectionNonAlloc(Ray ray, RaycastHit2D[] results, float distance, int layerMask)
        {
            return INTERNAL_CALL_GetRayIntersectionNonAlloc(ref ray, results, distance, layerMask);
        }

        public static int GetRayIntersectionNonAlloc(Ray ray, RaycastHit2D[] results, float distance)
        {
            return INTERNAL_CALL_GetRayIntersectionNonAlloc(ref ray, results, distance, DefaultRaycastLayers);
        }

        public static int GetRayIntersectionNonAlloc(Ray ray, RaycastHit2D[] results)
        {
            return INTERNAL_CALL_GetRayIntersectionNonAlloc(ref ray, results, float.PositiveInfinity,
                                                            DefaultRaycastLayers);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern int INTERNAL_CALL_GetRayIntersectionNonAlloc(ref Ray ray, RaycastHit2D[] results,
                                                                   float distance, int layerMask);
    }
}

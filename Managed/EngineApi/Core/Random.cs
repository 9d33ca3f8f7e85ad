// The engine's one pseudo-random generator (xorshift-128); every member draws from the same state, so
// a seed reproduces the whole sequence.
using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    public sealed class Random
    {
        // The first state word: the seed just set, then changing with every draw.
        public static extern int seed
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        // From min to max, both included.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern float Range(float min, float max);

        // From min to max, max excluded; with min above max, from just above max up to min.
        public static int Range(int min, int max) { return RandomRangeInt(min, max); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern int RandomRangeInt(int min, int max);

        public static float RandomRange(float min, float max) { return Range(min, max); }
        public static int RandomRange(int min, int max) { return RandomRangeInt(min, max); }

        // From 0 to 1, both included.
        public static extern float value { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public static extern Vector3 insideUnitSphere { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public static extern Vector3 onUnitSphere { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public static extern Quaternion rotation { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public static extern Quaternion rotationUniform { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public static Vector2 insideUnitCircle
        {
            get
            {
                Vector2 result = new Vector2(0.0f, 0.0f);
                GetRandomUnitCircle(out result);
                return result;
            }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void GetRandomUnitCircle(out Vector2 output);
    }
}

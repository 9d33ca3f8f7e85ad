using System.Collections.Generic;
using NorvoEngine;

namespace World
{
    // One box per vector value, made on its first use and handed to every tween that ends there: a tween
    // reads its end value out of the box, nobody writes into one, and the battle's objects tween to the
    // same few places again and again (where a marker rests, a member's camera offset). Values match
    // exactly (0 and -0 alike), unlike the vector's own tolerant ==. At most kKept boxes are held: past
    // that the table starts over, so ends that keep moving never fill the heap. Main thread only.
    public static class VectorBoxes
    {
        public const int kKept = 256;

        sealed class ExactComparer : IEqualityComparer<Vector3>
        {
            public bool Equals(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
            // -0 and 0 are equal here: adding 0 makes them one hash.
            public int GetHashCode(Vector3 v) { return new Vector3(v.x + 0f, v.y + 0f, v.z + 0f).GetHashCode(); }
        }

        static readonly Dictionary<Vector3, object> s_Boxes = new Dictionary<Vector3, object>(kKept, new ExactComparer());

        public static object Of(Vector3 value)
        {
            object box;
            if (s_Boxes.TryGetValue(value, out box))
                return box;
            if (s_Boxes.Count >= kKept)
                s_Boxes.Clear();
            box = value;
            s_Boxes.Add(value, box);
            return box;
        }
    }
}

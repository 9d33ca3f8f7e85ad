// Managed loops over the transform and component bindings, and the same loop shape over bare internal
// calls the benchmark registers itself (no wrapper conversion, the same native transform work).
using System.Runtime.CompilerServices;
using NorvoEngine;

namespace NorvoBench
{
    public static class BareTransform
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void GetPosition(Transform self, out Vector3 value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetPosition(Transform self, ref Vector3 value);

        // The same calls behind the engine property's own shape: the value returned from a local the
        // call fills, and taken by value before it is passed on by reference.
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        public static Vector3 Position(Transform self)
        {
            Vector3 value;
            GetPosition(self, out value);
            return value;
        }

        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        public static void Position(Transform self, Vector3 value) { SetPosition(self, ref value); }
    }

    public class BenchA : MonoBehaviour { }
    public class BenchB : MonoBehaviour { }
    public class BenchC : MonoBehaviour { }
    public class BenchD : MonoBehaviour { }
    public class BenchE : MonoBehaviour { }
    public class BenchF : MonoBehaviour { }
    public class BenchG : MonoBehaviour { }

    public static class ObjectBindingLoops
    {
        public static Transform MakeTransform() { return new GameObject("Moved").transform; }

        // A transform and seven script components: the searched one comes last.
        public static GameObject MakeEightComponents()
        {
            GameObject gameObject = new GameObject("Searched");
            gameObject.AddComponent<BenchA>();
            gameObject.AddComponent<BenchB>();
            gameObject.AddComponent<BenchC>();
            gameObject.AddComponent<BenchD>();
            gameObject.AddComponent<BenchE>();
            gameObject.AddComponent<BenchF>();
            gameObject.AddComponent<BenchG>();
            return gameObject;
        }

        public static float EnginePositionRoundTrips(Transform transform, int count)
        {
            for (int i = 0; i < count; ++i)
            {
                Vector3 position = transform.position;
                position.x += 1.0f;
                transform.position = position;
            }
            return transform.position.x;
        }

        public static float BarePositionRoundTrips(Transform transform, int count)
        {
            Vector3 position;
            for (int i = 0; i < count; ++i)
            {
                BareTransform.GetPosition(transform, out position);
                position.x += 1.0f;
                BareTransform.SetPosition(transform, ref position);
            }
            BareTransform.GetPosition(transform, out position);
            return position.x;
        }

        public static float BarePropertyShapedRoundTrips(Transform transform, int count)
        {
            for (int i = 0; i < count; ++i)
            {
                Vector3 position = BareTransform.Position(transform);
                position.x += 1.0f;
                BareTransform.Position(transform, position);
            }
            return BareTransform.Position(transform).x;
        }

        public static int GetComponents(GameObject gameObject, int count)
        {
            int found = 0;
            // A plain reference test, so the engine's null comparison is not counted with the search.
            for (int i = 0; i < count; ++i)
                if (!ReferenceEquals(gameObject.GetComponent<BenchG>(), null))
                    ++found;
            return found;
        }
    }
}

// Scripts for the native script-component tests: each records what it receives in Journal.
using System.Collections;
using System.Collections.Generic;
using NorvoEngine;

namespace Game
{
    public static class Journal
    {
        static List<string> entries = new List<string>();
        public static void Add(string entry) { entries.Add(entry); }
        public static string Drain()
        {
            string text = string.Join(",", entries.ToArray());
            entries.Clear();
            return text;
        }
    }

    // Serialized fields that a clone must carry over.
    public class CloneProbe : MonoBehaviour
    {
        public int count;
        public string label;
        public void Fill() { count = 42; label = "kept"; }
        public string Describe() { return (label == null ? "(null)" : label) + ":" + count; }
    }

    public class LifecycleScript : MonoBehaviour
    {
        void Awake() { Journal.Add("Awake"); }
        void OnEnable() { Journal.Add("OnEnable"); }
        void Start() { Journal.Add("Start"); }
        void Update() { Journal.Add("Update"); }
        void FixedUpdate() { Journal.Add("FixedUpdate"); }
        void LateUpdate() { Journal.Add("LateUpdate"); }
        void OnDisable() { Journal.Add("OnDisable"); }
        void OnDestroy() { Journal.Add("OnDestroy"); }
        void Ping() { Journal.Add("Ping"); }
    }

    // Deactivates its own game object from Start, through a hook the test binds.
    public class DeactivatingStartScript : MonoBehaviour
    {
        [System.Runtime.CompilerServices.MethodImpl(System.Runtime.CompilerServices.MethodImplOptions.InternalCall)]
        static extern void DeactivateGameObjectOf(MonoBehaviour behaviour);

        void Start() { Journal.Add("Start"); DeactivateGameObjectOf(this); }
        void Update() { Journal.Add("Update"); }
        void LateUpdate() { Journal.Add("LateUpdate"); }
    }

    // Each per-frame message throws after recording itself.
    public class ThrowingFrameScript : MonoBehaviour
    {
        void FixedUpdate() { Journal.Add("ThrowFixed"); throw new System.InvalidOperationException("fixed update failed"); }
        void Update() { Journal.Add("ThrowUpdate"); throw new System.InvalidOperationException("update failed"); }
        void LateUpdate() { Journal.Add("ThrowLate"); throw new System.InvalidOperationException("late update failed"); }
    }

    public class ValueReturningUpdate : MonoBehaviour
    {
        int Update() { Journal.Add("IntUpdate"); return 7; }
    }

    public class ThrowingAwakeScript : MonoBehaviour
    {
        void Awake() { Journal.Add("Awake"); throw new System.InvalidOperationException("awake failed"); }
        void OnEnable() { Journal.Add("OnEnable"); }
        void Update() { Journal.Add("Update"); }
    }

    public class BaseReceiver : MonoBehaviour
    {
        void Inherited() { Journal.Add("Inherited"); }
    }

    public class MessageScript : BaseReceiver
    {
        void TakeFloat(float value) { Journal.Add("TakeFloat:" + value); }
        void TakeInt(int value) { Journal.Add("TakeInt:" + value); }
        void TakeTwo(int a, int b) { Journal.Add("TakeTwo"); }
        void TakeString(string value) { Journal.Add("TakeString:" + value); }
    }

    public class YieldScript : MonoBehaviour
    {
        public static int kind;
        IEnumerator Start()
        {
            Journal.Add("begin");
            switch (kind)
            {
            case 0: yield return null; break;
            case 1: yield return new WaitForSeconds(0f); break;
            case 2: yield return new WaitForFixedUpdate(); break;
            case 3: yield return new WaitForEndOfFrame(); break;
            default: yield return 42; break;
            }
            Journal.Add("resumed");
        }
        public static void SetKind(int value) { kind = value; }
    }

    public class CoroutineHost : MonoBehaviour
    {
        IEnumerator Immediate() { Journal.Add("immediate"); yield break; }
        IEnumerator Looping()
        {
            for (int i = 0; ; ++i)
            {
                Journal.Add("loop" + i);
                yield return null;
            }
        }
        IEnumerator Throwing()
        {
            Journal.Add("throwing");
            yield return null;
            throw new System.InvalidOperationException("step failed");
        }
        IEnumerator AwaitOperation(AsyncOperation operation)
        {
            Journal.Add("waiting");
            yield return operation;
            Journal.Add("resumed");
        }
    }
}

namespace Game
{
    public class BadMessages : MonoBehaviour
    {
        void Update(int frame) { }
        IEnumerator LateUpdate() { yield break; }
        IEnumerator Start() { yield break; }
        void Awake() { }
    }
    public abstract class AbstractScript : MonoBehaviour { }
    public class GenericScript<T> : MonoBehaviour { }
    public class NotAScript { }
}

namespace Game
{
    public class EnumeratorHost : MonoBehaviour
    {
        public static IEnumerator Loop(string tag)
        {
            for (int i = 0; ; ++i)
            {
                Journal.Add(tag + i);
                yield return null;
            }
        }
        public static IEnumerator Twice(string tag)
        {
            Journal.Add(tag + "0");
            yield return null;
            Journal.Add(tag + "1");
        }
        public static IEnumerator WaitOn(Coroutine other)
        {
            Journal.Add("waiting");
            yield return other;
            Journal.Add("waited");
        }
    }

    // Managed faces of native records that are no engine objects: the first field holds the record.
    public class HandleWrapped
    {
        internal System.IntPtr m_Ptr;
        public int other = 7; // stays 0: the engine makes these without a constructor
    }
    public sealed class HandleWrappedDerived : HandleWrapped
    {
        public long extra;
    }
    public sealed class HandleWrappedIntOnly
    {
        internal int m_Value;
    }
    public sealed class HandleWrappedNoFields { }
}

namespace Game
{
    public class AnimatedScript : MonoBehaviour
    {
        void Awake() { Journal.Add("Awake"); }
        void OnDidApplyAnimationProperties() { Journal.Add("Applied"); }
    }

    // Destroys its own game object from a message, through a hook the test binds.
    public class SelfDestroyingReceiver : MonoBehaviour
    {
        [System.Runtime.CompilerServices.MethodImpl(System.Runtime.CompilerServices.MethodImplOptions.InternalCall)]
        static extern void DestroyGameObjectOf(MonoBehaviour behaviour);

        void Hello() { Journal.Add("gone"); DestroyGameObjectOf(this); }
    }

    public class UpwardsReceiver : MonoBehaviour
    {
        void Hello() { Journal.Add("parent"); }
    }
}

namespace Game
{
    [RequireComponent(typeof(LifecycleScript))]
    public class NeedsLifecycle : MonoBehaviour { }

    [RequireComponent(typeof(Transform))]
    public class NeedsMore : NeedsLifecycle { }

    [DisallowMultipleComponent]
    public class SingleScript : MonoBehaviour { }

    public class SingleDerived : SingleScript { }

    [RequireComponent(typeof(SingleScript))]
    public class NeedsSingle : MonoBehaviour { }

    // Asks for LifecycleScript itself and again through NeedsLifecycle.
    [RequireComponent(typeof(LifecycleScript), typeof(NeedsLifecycle))]
    public class NeedsLifecycleTwice : MonoBehaviour { }

    // Its second requirement conflicts with its first, which is only planned, not yet added.
    [RequireComponent(typeof(MeshFilter), typeof(SpriteRenderer))]
    public class NeedsMeshAndSprite : MonoBehaviour { }
}

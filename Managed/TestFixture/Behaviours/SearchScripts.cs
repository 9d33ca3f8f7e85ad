// Scripts for the native tests of searches, messages, scriptable objects and destruction.
using System.Collections;
using System.Collections.Generic;
using NorvoEngine;

namespace Game
{
    public class Finder : MonoBehaviour { }
    public class SpecialFinder : Finder { }
    public class Bystander : MonoBehaviour { }

    public static class ListProbe
    {
        public static List<Finder> Filled(Finder sample, int count)
        {
            var list = new List<Finder>();
            for (int i = 0; i < count; ++i)
                list.Add(sample);
            return list;
        }
        // "count/capacity/non-null items past the count/version"
        public static string State(List<Finder> list)
        {
            var flags = System.Reflection.BindingFlags.Instance | System.Reflection.BindingFlags.NonPublic;
            var items = (Finder[])typeof(List<Finder>).GetField("_items", flags).GetValue(list);
            int version = (int)typeof(List<Finder>).GetField("_version", flags).GetValue(list);
            int beyond = 0;
            for (int i = list.Count; i < items.Length; ++i)
                if (items[i] != null)
                    ++beyond;
            return list.Count + "/" + items.Length + "/" + beyond + "/" + version;
        }
        public static string Ids(List<Finder> list)
        {
            var ids = new List<string>();
            foreach (Finder finder in list)
                ids.Add(finder == null ? "null" : finder.GetInstanceID().ToString());
            return string.Join(",", ids.ToArray());
        }
    }

    public class Settings : ScriptableObject
    {
        void Awake() { Journal.Add("Settings.Awake"); }
        void OnEnable() { Journal.Add("Settings.OnEnable"); }
        void OnDisable() { Journal.Add("Settings.OnDisable"); }
        public static Settings MadeWithNew() { return new Settings(); }
    }

    // Receives messages by name; records the instance id of the receiver.
    public class Listener : MonoBehaviour
    {
        void Hear() { Journal.Add("Hear:" + GetInstanceID()); }
    }

    public class Doomed : MonoBehaviour
    {
        void OnDisable() { Journal.Add("OnDisable:" + GetInstanceID()); }
    }

    public class HitInfo { }
    public class OtherInfo { }

    // Component messages with each kind of argument.
    public class MessageReceiver : MonoBehaviour
    {
        void OnLevelWasLoaded(int level) { Journal.Add("Level:" + level); }
        void OnApplicationPause(bool paused) { Journal.Add("Pause:" + paused); }
        void OnJointBreak(float force) { Journal.Add("Break:" + force); }
        void OnControllerColliderHit(HitInfo hit) { Journal.Add("Hit:" + (hit == null ? "null" : "object")); }
        void OnParticleCollision(GameObject other) { Journal.Add("Particle:" + other.GetInstanceID()); }
        void OnAnimatorIK(int layer) { Journal.Add("IK:" + layer); }
        IEnumerator OnApplicationFocus(bool focus) { Journal.Add("Focus:" + focus); yield return null; Journal.Add("Focus resumed"); }
        void OnCollisionStay() { }
        void OnAnimatorMove() { }
    }

    public class MaskedScript : MonoBehaviour
    {
        void OnCollisionEnter() { }
        void OnWillRenderObject() { }
        void OnCollisionExit2D() { }
    }

    // Methods that component messages or fixed slots refuse.
    public class BadParameters : MonoBehaviour
    {
        void OnLevelWasLoaded(int a, int b) { }
        void OnApplicationQuit(int code) { }
        void OnCollisionEnter(int wrong) { }
        void OnJointBreak(long force) { }
        void OnRenderImage(RenderTexture source) { }
        void OnSerializeNetworkView(BitStream stream) { }
        void OnNetworkInstantiate(string info) { }
        void OnAudioFilterRead(float[] data, int channels) { }
    }

    public class ObjectParameters : MonoBehaviour
    {
        void OnRenderImage(object source, RenderTexture destination) { }
        void OnSerializeNetworkView() { }
        void OnNetworkInstantiate(NetworkMessageInfo info) { }
        void OnAudioFilterRead(object data, int channels) { }
    }

    public static class Collector
    {
        public static void Collect()
        {
            for (int i = 0; i < 3; ++i)
            {
                System.GC.Collect();
                System.GC.WaitForPendingFinalizers();
            }
        }
    }
}

namespace Game
{
    // The per-frame cost benchmark's script.
    public class EmptyUpdate : MonoBehaviour
    {
        void Update() { }
    }
}

namespace Game
{
    // Scripts whose script assets carry an execution order.
    public class OrderA : MonoBehaviour
    {
        void Update() { Journal.Add("A.Update"); }
        void LateUpdate() { Journal.Add("A.LateUpdate"); }
    }
    public class OrderB : MonoBehaviour
    {
        void Update() { Journal.Add("B.Update"); }
        void LateUpdate() { Journal.Add("B.LateUpdate"); }
    }
}

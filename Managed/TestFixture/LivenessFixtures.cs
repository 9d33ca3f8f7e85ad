// What the managed-heap liveness walk is run over: engine-object stand-ins held by statics, structs,
// arrays, lists, cycles and one root instance. Each asset is told apart by its instance id.
using System.Collections.Generic;

namespace NorvoTests
{
    public class LivenessAsset : NorvoEngine.Object
    {
        public LivenessAsset(int id) { m_InstanceID = id; }
    }

    public struct LivenessHolder
    {
        public int number;
        public string label;
        public LivenessAsset asset;
    }

    public class LivenessNode
    {
        public LivenessNode next;
        public string text;
        public LivenessAsset asset;
    }

    public class LivenessRoot
    {
        public LivenessAsset own;
        public LivenessNode node;
    }

    // Statics that a walk only reads: the constructor runs on first use, never for a walk.
    public class LivenessLazy
    {
        public static LivenessAsset held = new LivenessAsset(900);
        static LivenessLazy() { LivenessFlags.lazyConstructed = true; }
        public static void Touch() { }
    }

    public static class LivenessFlags
    {
        public static bool lazyConstructed;
        public static bool WasLazyConstructed() { return lazyConstructed; }
    }

    public static class LivenessStatics
    {
        public static LivenessAsset direct;
        public static LivenessHolder holder;
        public static LivenessHolder[] structs;
        public static string[] strings;
        public static object[] objects;
        public static LivenessNode cycle;
        public static List<LivenessAsset> list;
        public static LivenessAsset[] many;
        public static NorvoEngine.Object engineObject;

        // Statics of nested classes are roots too.
        public static class Nested
        {
            public static LivenessAsset held;

            // Its nesting row is the one a test rewrites to nest Nested in itself.
            public static class Inner
            {
                public static LivenessAsset held;
            }
        }

        public static void Hold(NorvoEngine.Object held) { engineObject = held; }

        // Asset 2 is reachable four ways; the cycle's two nodes point at each other.
        public static void Fill()
        {
            LivenessAsset two = new LivenessAsset(2);
            direct = two;
            holder = new LivenessHolder { number = 1, label = "holder", asset = new LivenessAsset(4) };
            structs = new LivenessHolder[3];
            structs[0] = new LivenessHolder { label = "a", asset = new LivenessAsset(6) };
            structs[2] = new LivenessHolder { label = "c", asset = two };
            strings = new string[] { "x", "y" };
            objects = new object[] { "text", 7, new LivenessAsset(8) };
            LivenessNode first = new LivenessNode { text = "first", asset = two };
            LivenessNode second = new LivenessNode { text = "second", next = first, asset = new LivenessAsset(10) };
            first.next = second;
            cycle = first;
            list = new List<LivenessAsset> { new LivenessAsset(12), two };
            many = null;
            Nested.held = new LivenessAsset(14);
        }

        public static LivenessAsset[] FillMany(int count)
        {
            many = new LivenessAsset[count];
            for (int i = 0; i < count; ++i)
                many[i] = new LivenessAsset(1000 + 2 * i);
            return many;
        }

        public static void Clear()
        {
            direct = null;
            holder = new LivenessHolder();
            structs = null;
            strings = null;
            objects = null;
            cycle = null;
            list = null;
            many = null;
            engineObject = null;
            Nested.held = null;
        }

        public static LivenessRoot MakeRoot()
        {
            LivenessRoot root = new LivenessRoot { own = new LivenessAsset(20) };
            root.node = new LivenessNode { asset = new LivenessAsset(22), text = "root" };
            root.node.next = new LivenessNode { asset = direct, next = root.node };
            return root;
        }
    }
}

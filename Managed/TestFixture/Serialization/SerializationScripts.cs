// Scripts for the native script-field serialization tests.
using System;
using System.Collections.Generic;
using System.Globalization;
using System.Text;
using NorvoEngine;

namespace SerializationFixtures
{
    public enum IntMode { First, Second, Third }
    public enum ByteMode : byte { Low = 1, High = 200 }
    public enum ShortMode : short { Small = 1 }

    [Serializable]
    public class Inner
    {
        public int value = 7;
        public string label = "inner";
        public GameObject target;
    }

    [Serializable]
    public struct Pair
    {
        public int a;
        public float b;
    }

    public class NotSerializable
    {
        public int value;
    }

    static class Dump
    {
        static string F(float v) { return v.ToString("R", CultureInfo.InvariantCulture); }
        static string D(double v) { return v.ToString("R", CultureInfo.InvariantCulture); }
        static string V(Vector3 v) { return F(v.x) + "/" + F(v.y) + "/" + F(v.z); }
        static string Ref(NorvoEngine.Object o) { return o == null ? "null" : "#" + o.GetInstanceID(); }
        static string Inner(Inner i) { return i == null ? "null" : i.value + ":" + (i.label ?? "(null)") + ":" + Ref(i.target); }
        static string Str(string s) { return s == null ? "(null)" : "'" + s + "'"; }

        public static string Seq<T>(IList<T> list, Func<T, string> each)
        {
            if (list == null)
                return "null";
            var parts = new List<string>();
            foreach (T item in list)
                parts.Add(each(item));
            return "[" + string.Join(",", parts.ToArray()) + "]";
        }

        public static string Of(AllKinds k)
        {
            var s = new StringBuilder();
            Action<string, string> add = (name, value) => s.Append(name).Append('=').Append(value).Append('\n');
            add("flag", k.flag.ToString());
            add("b", k.b.ToString());
            add("sb", k.sb.ToString());
            add("i", k.i.ToString());
            add("f", F(k.f));
            add("d", D(k.d));
            add("s", Str(k.s));
            add("v2", F(k.v2.x) + "/" + F(k.v2.y));
            add("v3", V(k.v3));
            add("v4", F(k.v4.x) + "/" + F(k.v4.y) + "/" + F(k.v4.z) + "/" + F(k.v4.w));
            add("q", F(k.q.x) + "/" + F(k.q.y) + "/" + F(k.q.z) + "/" + F(k.q.w));
            add("r", F(k.r.x) + "/" + F(k.r.y) + "/" + F(k.r.width) + "/" + F(k.r.height));
            add("m", F(k.m.m00) + "/" + F(k.m.m10) + "/" + F(k.m.m01) + "/" + F(k.m.m23) + "/" + F(k.m.m33));
            add("bounds", V(k.bounds.center) + "|" + V(k.bounds.extents));
            add("c", F(k.c.r) + "/" + F(k.c.g) + "/" + F(k.c.b) + "/" + F(k.c.a));
            add("c32", k.c32.r + "/" + k.c32.g + "/" + k.c32.b + "/" + k.c32.a);
            add("mask", k.mask.value.ToString());
            add("intEnum", k.intEnum.ToString());
            add("byteEnum", k.byteEnum.ToString());
            add("target", Ref(k.target));
            add("inner", Inner(k.inner));
            add("pair", k.pair.a + "/" + F(k.pair.b));
            add("flags", Seq(k.flags, x => x.ToString()));
            add("bytes", Seq(k.bytes, x => x.ToString()));
            add("sbytes", Seq(k.sbytes, x => x.ToString()));
            add("ints", Seq(k.ints, x => x.ToString()));
            add("floats", Seq(k.floats, F));
            add("doubles", Seq(k.doubles, D));
            add("strings", Seq(k.strings, Str));
            add("vectors", Seq(k.vectors, V));
            add("matrices", Seq(k.matrices, x => F(x.m00) + "/" + F(x.m01) + "/" + F(x.m32)));
            add("colors", Seq(k.colors, x => F(x.r) + "/" + F(x.a)));
            add("colors32", Seq(k.colors32, x => x.r + "/" + x.a));
            add("rects", Seq(k.rects, x => F(x.width)));
            add("boundsArray", Seq(k.boundsArray, x => V(x.extents)));
            add("masks", Seq(k.masks, x => x.value.ToString()));
            add("enums", Seq(k.enums, x => x.ToString()));
            add("byteEnums", Seq(k.byteEnums, x => x.ToString()));
            add("targets", Seq(k.targets, Ref));
            add("inners", Seq(k.inners, Inner));
            add("pairs", Seq(k.pairs, x => x.a + "/" + F(x.b)));
            add("shorts", Seq(k.shorts, x => x.ToString()));
            add("ushorts", Seq(k.ushorts, x => x.ToString()));
            add("chars", Seq(k.chars, x => ((int)x).ToString()));
            add("uints", Seq(k.uints, x => x.ToString()));
            add("longs", Seq(k.longs, x => x.ToString()));
            add("ulongs", Seq(k.ulongs, x => x.ToString()));
            add("intList", Seq(k.intList, x => x.ToString()));
            add("stringList", Seq(k.stringList, Str));
            add("innerList", Seq(k.innerList, Inner));
            add("targetList", Seq(k.targetList, Ref));
            return s.ToString();
        }
    }

    // One field of every kind, single and as arrays and lists.
    public class AllKinds : MonoBehaviour
    {
        public bool flag;
        public byte b;
        public sbyte sb;
        public int i;
        public float f;
        public double d;
        public string s;
        public Vector2 v2;
        public Vector3 v3;
        public Vector4 v4;
        public Quaternion q;
        public Rect r;
        public Matrix4x4 m;
        public Bounds bounds;
        public Color c;
        public Color32 c32;
        public LayerMask mask;
        public IntMode intEnum;
        public ByteMode byteEnum;
        public GameObject target;
        public Inner inner;
        public Pair pair;
        public bool[] flags;
        public byte[] bytes;
        public sbyte[] sbytes;
        public int[] ints;
        public float[] floats;
        public double[] doubles;
        public string[] strings;
        public Vector3[] vectors;
        public Matrix4x4[] matrices;
        public Color[] colors;
        public Color32[] colors32;
        public Rect[] rects;
        public Bounds[] boundsArray;
        public LayerMask[] masks;
        public IntMode[] enums;
        public ByteMode[] byteEnums;
        public GameObject[] targets;
        public Inner[] inners;
        public Pair[] pairs;
        public List<short> shorts;
        public List<ushort> ushorts;
        public List<char> chars;
        public List<uint> uints;
        public List<long> longs;
        public List<ulong> ulongs;
        public List<int> intList;
        public List<string> stringList;
        public List<Inner> innerList;
        public List<GameObject> targetList;

        // Distinct values everywhere; `target` is referenced by the reference fields.
        public void Fill(GameObject target)
        {
            flag = true; b = 201; sb = -7; i = -123456; f = 1.5f; d = -2.25e100; s = "h\u00e9llo";
            v2 = new Vector2(1, 2); v3 = new Vector3(3, 4, 5); v4 = new Vector4(6, 7, 8, 9);
            q = new Quaternion(0.5f, -0.5f, 0.25f, 1); r = new Rect(10, 20, 30, 40);
            m = new Matrix4x4 { m00 = 1, m10 = 2, m01 = 5, m23 = 15, m33 = 16 };
            bounds = new Bounds(new Vector3(1, 1, 1), new Vector3(2, 3, 4));
            c = new Color(0.1f, 0.2f, 0.3f, 0.4f); c32 = new Color32(1, 2, 3, 4);
            mask.value = 0x55; intEnum = IntMode.Third; byteEnum = ByteMode.High;
            this.target = target;
            inner = new Inner { value = 42, label = "nested", target = target };
            pair = new Pair { a = 9, b = 0.75f };
            flags = new[] { true, false, true };
            bytes = new byte[] { 1, 2, 3, 250, 5 };
            sbytes = new sbyte[] { -1, 2 };
            ints = new[] { 1, -2, 3 };
            floats = new[] { 0.5f, -0.25f };
            doubles = new[] { 1e-300, 2.5 };
            strings = new[] { "a", null, "ccc" };
            vectors = new[] { new Vector3(1, 2, 3), new Vector3(-1, -2, -3) };
            matrices = new[] { new Matrix4x4 { m00 = 1, m01 = 2, m32 = 3 } };
            colors = new[] { new Color(1, 0, 0, 0.5f) };
            colors32 = new[] { new Color32(9, 8, 7, 6), new Color32(1, 1, 1, 1) };
            rects = new[] { new Rect(0, 0, 5, 6) };
            boundsArray = new[] { new Bounds(new Vector3(0, 0, 0), new Vector3(7, 8, 9)) };
            masks = new LayerMask[2]; masks[0].value = 3; masks[1].value = -1;
            enums = new[] { IntMode.Second, IntMode.First };
            byteEnums = new[] { ByteMode.Low, ByteMode.High, ByteMode.Low };
            targets = new[] { target, null, target };
            inners = new[] { new Inner { value = 1, label = "x" }, null };
            pairs = new[] { new Pair { a = 1, b = 2 }, new Pair { a = 3, b = 4 } };
            shorts = new List<short> { -1, 300 };
            ushorts = new List<ushort> { 65535 };
            chars = new List<char> { 'A', '\u00e9' };
            uints = new List<uint> { 4000000000 };
            longs = new List<long> { -5000000000L };
            ulongs = new List<ulong> { 18000000000000000000UL };
            intList = new List<int> { 5, 6, 7 };
            stringList = new List<string> { "one", "" };
            innerList = new List<Inner> { new Inner { value = 3 } };
            targetList = new List<GameObject> { null, target };
        }

        public string Describe() { return Dump.Of(this); }

        // How the list survived a read: its item array's length and its count.
        public string ListShape() { return intList == null ? "null" : intList.Capacity + "/" + intList.Count; }
        public void PresetList(int capacity, int count)
        {
            intList = new List<int>(capacity);
            for (int n = 0; n < count; ++n)
                intList.Add(-n);
        }
    }

    public class OnlyText : MonoBehaviour
    {
        public string text;
        public string Get() { return text == null ? "(null)" : text; }
    }

    public class OnlyFlag : MonoBehaviour
    {
        public bool flag;
        public int after;
        public int Raw() { return flag ? (flag.GetHashCode()) : 0; }
    }

    public class References : MonoBehaviour
    {
        public GameObject single;
        public Transform wrongType;
        public GameObject[] many;
        public List<GameObject> listed;
        public Inner holder;
        public Texture2D texture;
        public int plain;

        public string Describe()
        {
            Func<NorvoEngine.Object, string> r = o => o == null ? "null" : "#" + o.GetInstanceID();
            return r(single) + "|" + r(wrongType) + "|" + Dump.Seq(many, x => r(x)) + "|" + Dump.Seq(listed, x => r(x)) +
                   "|" + (holder == null ? "nullholder" : r(holder.target));
        }
        public void Set(GameObject target)
        {
            single = target;
            many = new[] { target, null };
            listed = new List<GameObject> { target };
            holder = new Inner { target = target };
        }
        public void Clear() { single = null; many = null; listed = null; holder = null; }
    }

    public class Refusals : MonoBehaviour
    {
        public static int staticField;
        public readonly int readonlyField = 1;
        [NonSerialized] public int nonSerialized;
        private int privateField = 2;
        [SerializeField] private int serializedPrivate = 3;
        protected int protectedField = 4;
        public long longField;
        public uint uintField;
        public short shortField;
        public ushort ushortField;
        public ulong ulongField;
        public char charField;
        public short[] shortArray;
        public long[] longArray;
        public List<short> shortList;
        public Action callback;
        public Refusals selfReference;
        public ShortMode shortEnum;
        public object anything;
        public int[][] jagged;
        public List<List<int>> nestedList;
        public Dictionary<int, int> dictionary;
        public NotSerializable plain;
        public int Sum() { return privateField + serializedPrivate + protectedField + readonlyField; }
    }

    [SerializePrivateVariables]
    public class PrivateHolder : MonoBehaviour
    {
        private int hidden = 5;
        public int Hidden() { return hidden; }
    }

    public class BaseScript : MonoBehaviour
    {
        public int baseValue;
    }

    public class DerivedScript : BaseScript
    {
        public int derivedValue;
    }

    [Serializable]
    public class CycleA
    {
        public int marker;
        public CycleB next;
    }

    [Serializable]
    public class CycleB
    {
        public CycleA back;
    }

    [Serializable]
    public class SelfContaining
    {
        public int value;
        public SelfContaining self;
    }

    public class CycleScript : MonoBehaviour
    {
        public CycleA root;
        public SelfContaining own;
    }

    public class CycleArrayScript : MonoBehaviour
    {
        public CycleA first;
        public CycleA[] roots;
    }

    public class MatrixHolder : MonoBehaviour
    {
        public Matrix4x4 m;
        public void Set() { m.m01 = 5; m.m10 = 2; m.m33 = 16; }
    }

    public class CountProbe : MonoBehaviour
    {
        public int[] ints;
        public List<string> names;
        public int after = -1;
        public string Describe()
        {
            return Dump.Seq(ints, x => x.ToString()) + "|" + Dump.Seq(names, x => x) + "|" + after;
        }
        // The list's item-array length and its count.
        public string NamesShape() { return names == null ? "null" : names.Capacity + "/" + names.Count; }
        public void PresetNames()
        {
            names = new List<string>(8);
            names.Add("old0"); names.Add("old1"); names.Add("old2");
        }
    }

    public class EmptyScript : MonoBehaviour
    {
    }

    public class CallbackScript : MonoBehaviour, ISerializationCallbackReceiver
    {
        public static string log = "";
        public int value;
        public void OnBeforeSerialize() { log += "before;"; }
        public void OnAfterDeserialize() { log += "after;"; }
        public static string Drain()
        {
            string text = log;
            log = "";
            return text;
        }
    }
}

namespace SerializationFixtures
{
    // Fields of the classes serialized as their native value.
    public class BuiltinHolder : NorvoEngine.MonoBehaviour
    {
        public NorvoEngine.AnimationCurve curve;
        public NorvoEngine.Gradient gradient;
        public NorvoEngine.RectOffset offset;
        public NorvoEngine.GUIStyle style;
        public NorvoEngine.GUIStyle[] styles;
        public NorvoEngine.RectOffset[] offsets;
        public System.Collections.Generic.List<NorvoEngine.AnimationCurve> curves;
        public int after = -1;

        public string Describe()
        {
            return (curve == null ? "null" : "curve") + "|" + (gradient == null ? "null" : "gradient") + "|" +
                   (offset == null ? "null" : "offset") + "|" + (style == null ? "null" : "style:" + style.AfterDeserializeCount) +
                   "|" + (styles == null ? "null" : styles.Length + ":" + Counts(styles)) + "|" +
                   (offsets == null ? "null" : offsets.Length.ToString()) + "|" +
                   (curves == null ? "null" : curves.Count.ToString()) + "|" + after;
        }

        static string Counts(NorvoEngine.GUIStyle[] list)
        {
            var parts = new System.Collections.Generic.List<string>();
            foreach (var s in list)
                parts.Add(s == null ? "null" : s.AfterDeserializeCount.ToString());
            return string.Join(",", parts.ToArray());
        }

        public void MakeEmptyStyles() { styles = new NorvoEngine.GUIStyle[0]; }
        public void MakeThreeStyles() { styles = new[] { new NorvoEngine.GUIStyle(), null, null }; }
        public void MakeOneStyle() { styles = new[] { new NorvoEngine.GUIStyle() }; }
    }
}

namespace SerializationFixtures
{
    // Twenty mixed fields, for the transfer benchmark.
    public class BenchFields : NorvoEngine.MonoBehaviour
    {
        public int health = 100, armour = 20, level = 3;
        public float speed = 4.5f, jump = 1.25f;
        public bool alive = true, visible = true;
        public string title = "knight of the round";
        public NorvoEngine.Vector3 position = new NorvoEngine.Vector3(1, 2, 3), velocity;
        public NorvoEngine.Quaternion rotation = new NorvoEngine.Quaternion(0, 0, 0, 1);
        public NorvoEngine.Color tint = new NorvoEngine.Color(1, 0.5f, 0.25f, 1);
        public IntMode mode = IntMode.Second;
        public int[] scores = { 1, 2, 3, 4, 5, 6, 7, 8 };
        public float[] weights = { 0.1f, 0.2f, 0.3f, 0.4f };
        public string[] tags = { "red", "blue" };
        public System.Collections.Generic.List<int> inventory = new System.Collections.Generic.List<int> { 11, 12, 13 };
        public Inner detail = new Inner();
        public Pair pair = new Pair { a = 1, b = 2 };
        public byte flags = 5;
    }
}

namespace SerializationFixtures
{
    // Elements whose serialized form takes no bytes.
    [Serializable]
    public class Hollow
    {
        [NonSerialized] public int skipped;
    }

    [Serializable]
    public struct HollowPair
    {
        [NonSerialized] public int skipped;
    }

    public class HollowArrays : NorvoEngine.MonoBehaviour
    {
        public Hollow[] hollows;
        public HollowPair[] pairs;
        public List<Hollow> hollowList;

        public void Fill()
        {
            hollows = new Hollow[5];
            pairs = new HollowPair[6];
            hollowList = new List<Hollow> { new Hollow(), null, new Hollow() };
        }

        public string Describe()
        {
            return Count(hollows) + "|" + (pairs == null ? "null" : pairs.Length.ToString()) + "|" +
                   Count(hollowList);
        }

        static string Count(IList<Hollow> list)
        {
            if (list == null)
                return "null";
            int made = 0;
            foreach (var h in list)
                if (h != null)
                    made++;
            return list.Count + "/" + made;
        }
    }
}

namespace SerializationFixtures
{
    // Serialization callbacks of nested objects, logged into CallbackScript.log.
    [Serializable]
    public class CallbackInner : ISerializationCallbackReceiver
    {
        public int value;
        public void OnBeforeSerialize() { CallbackScript.log += "inner" + value + "-before;"; }
        public void OnAfterDeserialize() { CallbackScript.log += "inner" + value + "-after;"; }
    }

    public class NestedCallbackScript : MonoBehaviour, ISerializationCallbackReceiver
    {
        public CallbackInner inner = new CallbackInner { value = 1 };
        public CallbackInner[] inners = { new CallbackInner { value = 2 } };
        public void OnBeforeSerialize() { CallbackScript.log += "before;"; }
        public void OnAfterDeserialize() { CallbackScript.log += "after;"; }
    }
}

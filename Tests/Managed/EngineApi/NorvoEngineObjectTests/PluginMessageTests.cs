using System.Runtime.CompilerServices;
using NUnit.Framework;
using NorvoEngine;
using Object = NorvoEngine.Object;

namespace NorvoTests
{
    static class PluginMessages
    {
        // Queues { "a", { 7, 2.5f } } for the named object's method, as a native plug-in would.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SendNestedArray(string objectName, string methodName);
    }

    public class PluginArgumentReceiver : MonoBehaviour
    {
        public object received;
        public int calls;

        void Receive(object argument)
        {
            received = argument;
            ++calls;
        }
    }

    [TestFixture]
    public class PluginMessageTests
    {
        [Test]
        public void AnArrayArgumentArrivesAsNestedObjectArrays()
        {
            GameObject gameObject = new GameObject("PluginArrayTarget");
            PluginArgumentReceiver receiver = gameObject.AddComponent<PluginArgumentReceiver>();
            PluginMessages.SendNestedArray("PluginArrayTarget", "Receive");
            Frames.Run(1);
            Object.DestroyImmediate(gameObject);

            Assert.AreEqual(1, receiver.calls);
            object[] outer = receiver.received as object[];
            Assert.IsNotNull(outer, "the argument is an object array");
            Assert.AreEqual(2, outer.Length);
            Assert.AreEqual("a", outer[0]);
            object[] inner = outer[1] as object[];
            Assert.IsNotNull(inner, "a nested array stays an array");
            Assert.AreEqual(new object[] { 7, 2.5f }, inner);
        }
    }
}

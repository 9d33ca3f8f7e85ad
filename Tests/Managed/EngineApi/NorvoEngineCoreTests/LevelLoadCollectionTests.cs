using System.Threading;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // A replacing level load ends with a full collection of the managed heap, whose finalisers run before
    // the load returns: what only a destroyed script held is gone by the next level's first frame.
    [TestFixture]
    public class LevelLoadCollectionTests
    {
        static int s_Finalised;

        class Payload
        {
            ~Payload() { Interlocked.Increment(ref s_Finalised); }
        }

        class PayloadHolder : MonoBehaviour
        {
            public object held;
        }

        static void HoldPayloadOnANewScript()
        {
            var gameObject = new GameObject("Payload Holder");
            gameObject.AddComponent<PayloadHolder>().held = new Payload();
        }

        [Test]
        public void AnObjectOnlyADestroyedScriptHeldIsFinalisedByTheLoad()
        {
            CollectingRun.Require();
            s_Finalised = 0;
            HoldPayloadOnANewScript();
            Assert.AreEqual(0, s_Finalised);
            Application.LoadLevel(Application.loadedLevel);
            Frames.Run(2);
            Assert.IsNull(GameObject.Find("Payload Holder"), "the level load replaced the scene");
            Assert.AreEqual(1, s_Finalised);
        }
    }
}

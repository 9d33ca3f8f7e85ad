using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class AudioListenerApiTests : SceneFixture
    {
        [Test]
        public void UnderARigidbodyTheListenerMovesInFixedStepsElseEveryFrame()
        {
            GameObject body = Make("Body");
            body.AddComponent<Rigidbody>().isKinematic = true;
            GameObject carried = Make("Carried");
            carried.transform.parent = body.transform;
            AudioListener onBody = carried.AddComponent<AudioListener>();
            AudioListener free = Make("Free").AddComponent<AudioListener>();
            Frames.Run(1);
            Assert.AreEqual(AudioVelocityUpdateMode.Fixed, onBody.velocityUpdateMode);
            Assert.AreEqual(AudioVelocityUpdateMode.Dynamic, free.velocityUpdateMode);
        }
    }
}

using System.Collections;
using Battle;
using NUnit.Framework;
using NorvoEngine;
using World;

namespace NorvoTests
{
    // The swipe hint over a room's camera pan, driven by the mouse pointer.
    [TestFixture]
    public class SwipeHintEventTests : SceneFixture
    {
        const int kMouse0 = 323;
        const float kFrame = 1f / 30f;
        Vector3 at = new Vector3(400f, 300f, 0f);

        [TearDown]
        public void LetGo()
        {
            DeviceInput.Key(kMouse0, false);
            Frames.Run(1, kFrame);
        }

        void Frame(IEnumerator run, ref bool running)
        {
            Frames.Run(1, kFrame);
            running = running && run.MoveNext();
        }

        [Test]
        public void APlainTapNeverEndsTheHintButTheFirstDragFrameDoes()
        {
            Room room = Make("Room").AddComponent<Room>();
            GameObject rigObject = Make("Rig");
            rigObject.AddComponent<CameraRig>();
            CameraPan pan = rigObject.AddComponent<CameraPan>();
            pan.SetRoom(room, null);
            pan.enabled = false;
            SwipeHintEvent hint = Make("Hint", room.transform).AddComponent<SwipeHintEvent>();
            DeviceInput.Mouse(at.x, at.y);
            Frames.Run(2, kFrame);
            IEnumerator run = hint.Run();
            bool running = run.MoveNext();
            Assert.IsTrue(pan.enabled, "the hint lets the party be swiped");
            Frame(run, ref running);

            DeviceInput.Key(kMouse0, true);
            Frame(run, ref running);
            DeviceInput.Key(kMouse0, false);
            Frame(run, ref running);
            Frame(run, ref running);
            Assert.IsTrue(running, "a tap is no swipe");

            DeviceInput.Key(kMouse0, true);
            Frame(run, ref running);
            at.x -= 20f;
            DeviceInput.Mouse(at.x, at.y);
            Frame(run, ref running);
            Assert.IsTrue(pan.IsPanning());
            Assert.IsFalse(running, "ends on the frame the drag begins");
        }
    }
}

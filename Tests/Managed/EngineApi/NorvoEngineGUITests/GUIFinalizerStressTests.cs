using System;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // Leaves GUI records to the collector while the GUI runs: their finalizers, on the runtime's own
    // thread, free only their own records. (Not run with collections under ThreadSanitizer: see the
    // collecting tests in Tests/CMakeLists.txt.)
    public class GarbageMakingGUIScript : MonoBehaviour
    {
        public int passes;

        void OnGUI()
        {
            for (int i = 0; i < 20; i++)
            {
                var style = new GUIStyle(GUI.skin.button);
                style.padding.left = i;
                new GUIStyleState().textColor = Color.red;
                new RectOffset(i, i, i, i).Add(new Rect(0, 0, 10, 10));
                new Event(Event.current).commandName = "copy";
                new TextGenerator().Invalidate();
                new Gradient().Evaluate(0.5f);
            }
            GUI.Label(new Rect(0, 0, 100, 20), "collected");
            passes++;
        }
    }

    [TestFixture]
    public class GUIFinalizerStressTests : SceneFixture
    {
        [Test]
        public void CollectingDuringGUIFramesFreesEveryRecordOnce()
        {
            CollectingRun.Require();
            GarbageMakingGUIScript script = Make("Garbage").AddComponent<GarbageMakingGUIScript>();
            for (int frame = 0; frame < 10; frame++)
            {
                GUIEvents.Tap(5, 5);
                Frames.Run(1);
                GC.Collect();
                GC.WaitForPendingFinalizers();
            }
            Assert.Greater(script.passes, 10);
        }
    }
}

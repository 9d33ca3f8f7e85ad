using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // Records, inside a window, where its local origin lies on the screen and the way back.
    public class ClipProbeScript : MonoBehaviour
    {
        public Vector2 originOnScreen = new Vector2(-1, -1);
        public Vector2 backInWindow = new Vector2(-1, -1);
        public Rect rectOnScreen;

        void OnGUI() { GUI.Window(7, new Rect(100, 50, 200, 120), Contents, "Clip"); }

        void Contents(int id)
        {
            originOnScreen = GUIUtility.GUIToScreenPoint(new Vector2(3, 4));
            backInWindow = GUIUtility.ScreenToGUIPoint(originOnScreen);
            rectOnScreen = GUIUtility.GUIToScreenRect(new Rect(3, 4, 10, 20));
        }
    }

    [TestFixture]
    public class GUIClipTests : SceneFixture
    {
        [Test]
        public void GUIToScreenAndBackIsTheIdentityInsideAWindow()
        {
            Window.SetScreenSize(1024, 768);
            ClipProbeScript script = Make("Clip").AddComponent<ClipProbeScript>();
            Frames.Run(1);
            Assert.AreEqual(new Vector2(103, 54), script.originOnScreen);
            Assert.AreEqual(new Vector2(3, 4), script.backInWindow);
            Assert.AreEqual(new Rect(103, 54, 10, 20), script.rectOnScreen);
        }
    }
}

using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // Names one keyboard control and, once asked, focuses it by name.
    public class NamedFieldScript : MonoBehaviour
    {
        public bool focusNow;
        public string focusedName = "?";

        void OnGUI()
        {
            GUI.SetNextControlName("amount");
            GUIUtility.GetControlID(FocusType.Keyboard);
            GUIUtility.GetControlID(FocusType.Keyboard);
            if (focusNow)
            {
                GUI.FocusControl("amount");
                focusNow = false;
            }
            focusedName = GUI.GetNameOfFocusedControl();
        }
    }

    [TestFixture]
    public class GUIFocusNameTests : SceneFixture
    {
        [Test]
        public void ANamedControlIsFocusedByItsName()
        {
            NamedFieldScript script = Make("Named").AddComponent<NamedFieldScript>();
            Frames.Run(1);
            Assert.AreEqual("", script.focusedName);
            script.focusNow = true;
            Frames.Run(1);
            Assert.AreEqual("amount", script.focusedName);
            script.focusNow = false;
        }

        [Test]
        public void PermanentIdsAreNeverHandedOutTwice()
        {
            int first = GUIUtility.GetPermanentControlID();
            Assert.AreNotEqual(first, GUIUtility.GetPermanentControlID());
        }
    }
}

using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // Asks for ids through the content overloads in the layout event and through plain hints in the repaint
    // event of the same frame, inside a window whose origin lies at (100, 50) on the screen.
    public class ControlIDProbeScript : MonoBehaviour
    {
        public int[] byContent = new int[4];
        public int[] byHint = new int[4];

        void OnGUI() { GUI.Window(8, new Rect(100, 50, 200, 120), Contents, "Ids"); }

        void Contents(int id)
        {
            EventType type = Event.current.type;
            int[] ids = type == EventType.Layout ? byContent : type == EventType.Repaint ? byHint : null;
            if (ids == null)
                return;
            Rect place = new Rect(1, 2, 30, 40);
            // The hint of a content is its text's string hash times 37; empty text hints 0.
            int hint = unchecked("Probe".GetHashCode() * 37);
            if (type == EventType.Layout)
            {
                ids[0] = GUIUtility.GetControlID(new GUIContent("Probe"), FocusType.Passive);
                ids[1] = GUIUtility.GetControlID(new GUIContent(""), FocusType.Passive);
                ids[2] = GUIUtility.GetControlID(new GUIContent("Probe"), FocusType.Keyboard, place);
                ids[3] = GUIUtility.GetControlID(new GUIContent((string)null), FocusType.Keyboard, place);
            }
            else
            {
                ids[0] = GUIUtility.GetControlID(hint, FocusType.Passive);
                ids[1] = GUIUtility.GetControlID(FocusType.Passive);
                ids[2] = GUIUtility.GetControlID(hint, FocusType.Keyboard, place);
                ids[3] = GUIUtility.GetControlID(FocusType.Keyboard, place);
            }
        }
    }

    // Turns GUI.matrix about a pivot inside the same kind of window and keeps where the result sends the origin.
    public class PivotProbeScript : MonoBehaviour
    {
        public Vector3 rotated;
        public Vector3 scaled;
        public Vector3 stretched;
        public Vector3 turnedFromShifted;
        public Vector3 scaledFromShifted;
        public Matrix4x4 afterZeroTurn;

        void OnGUI() { GUI.Window(9, new Rect(100, 50, 200, 120), Contents, "Pivot"); }

        void Contents(int id)
        {
            if (Event.current.type != EventType.Repaint)
                return;
            Matrix4x4 before = GUI.matrix;
            Matrix4x4 shift = Matrix4x4.TRS(new Vector3(5, 0, 0), Quaternion.identity, Vector3.one);
            Vector2 pivot = new Vector2(10, 20);

            GUI.matrix = Matrix4x4.identity;
            GUIUtility.RotateAroundPivot(90, pivot);
            rotated = GUI.matrix.MultiplyPoint(new Vector3(111, 70, 0));

            GUI.matrix = Matrix4x4.identity;
            GUIUtility.ScaleAroundPivot(new Vector2(2, 3), pivot);
            scaled = GUI.matrix.MultiplyPoint(new Vector3(111, 71, 0));
            stretched = GUI.matrix.MultiplyPoint(new Vector3(110, 70, 0));

            GUI.matrix = shift;
            GUIUtility.RotateAroundPivot(180, pivot);
            turnedFromShifted = GUI.matrix.MultiplyPoint(Vector3.zero);

            GUI.matrix = shift;
            GUIUtility.ScaleAroundPivot(new Vector2(2, 2), pivot);
            scaledFromShifted = GUI.matrix.MultiplyPoint(Vector3.zero);

            GUI.matrix = shift;
            GUIUtility.RotateAroundPivot(0, pivot);
            afterZeroTurn = GUI.matrix;

            GUI.matrix = before;
        }
    }

    class KeptState
    {
        public int taps;
    }

    class OtherState
    {
    }

    [TestFixture]
    public class GUIUtilityTests : SceneFixture
    {
        [Test]
        public void AContentHintsItsTextHashSoItsIdMatchesThePlainHintInTheNextEvent()
        {
            Window.SetScreenSize(1024, 768);
            ControlIDProbeScript script = Make("Ids").AddComponent<ControlIDProbeScript>();
            Frames.Run(1);
            CollectionAssert.AreEqual(script.byContent, script.byHint);
            CollectionAssert.AllItemsAreUnique(script.byContent);
            Assert.That(script.byContent[0] > 0);
        }

        static void AssertNear(Vector3 expected, Vector3 actual, string what)
        {
            Assert.AreEqual(expected.x, actual.x, 1e-3f, what);
            Assert.AreEqual(expected.y, actual.y, 1e-3f, what);
            Assert.AreEqual(expected.z, actual.z, 1e-3f, what);
        }

        [Test]
        public void RotationAndScaleTurnAboutThePivotsScreenPoint()
        {
            Window.SetScreenSize(1024, 768);
            PivotProbeScript script = Make("Pivot").AddComponent<PivotProbeScript>();
            Frames.Run(1);
            // The pivot (10, 20) of a window at (100, 50) is (110, 70) on the screen.
            AssertNear(new Vector3(110, 71, 0), script.rotated, "a quarter turn sends +x to +y");
            AssertNear(new Vector3(112, 73, 0), script.scaled, "scaled by (2, 3) away from the pivot");
            AssertNear(new Vector3(110, 70, 0), script.stretched, "the pivot stays");
            // The turn finds the pivot without the old shift: (5, 0) mirrored through (110, 70).
            AssertNear(new Vector3(215, 140, 0), script.turnedFromShifted, "rotation after a shift");
            // The scale finds it under the shift, at (115, 70): (5, 0) doubled away from it.
            AssertNear(new Vector3(-105, -70, 0), script.scaledFromShifted, "scale after a shift");
            AssertNear(new Vector3(5, 0, 0), script.afterZeroTurn.MultiplyPoint(Vector3.zero), "no turn keeps the shift");
            AssertNear(new Vector3(6, 1, 0), script.afterZeroTurn.MultiplyPoint(new Vector3(1, 1, 0)), "no turn keeps the shift");
        }

        [Test]
        public void StateObjectsAreMadeOnceAndQueriedWithoutMaking()
        {
            Assert.IsNull(GUIUtility.QueryStateObject(typeof(KeptState), 7301), "nothing kept yet, and nothing made");
            Assert.IsNull(GUIUtility.QueryStateObject(typeof(KeptState), 7301));
            var kept = (KeptState)GUIUtility.GetStateObject(typeof(KeptState), 7301);
            kept.taps = 3;
            Assert.AreSame(kept, GUIUtility.GetStateObject(typeof(KeptState), 7301));
            Assert.AreSame(kept, GUIUtility.QueryStateObject(typeof(object), 7301));
            Assert.IsNull(GUIUtility.QueryStateObject(typeof(OtherState), 7301));
            Assert.IsInstanceOf<OtherState>(GUIUtility.GetStateObject(typeof(OtherState), 7301));
            Assert.IsNull(GUIUtility.QueryStateObject(typeof(KeptState), 7301), "replaced by the other type");
        }
    }
}

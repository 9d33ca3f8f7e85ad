using NUnit.Framework;
using NorvoEngine;
using NorvoEngine.EventSystems;
using NorvoEngine.UI;

namespace NorvoTests
{
    // Keyboard and gamepad moves: the best enabled widget along the move, or the explicit target.
    [TestFixture]
    public class NavigationTests : WidgetFixture
    {
        [Test]
        public void EqualScoresPickTheWidgetEnabledFirst()
        {
            ProbedWidget from = MakeWidget<ProbedWidget>("From", 0, 0);
            ProbedWidget lower = MakeWidget<ProbedWidget>("Lower", 100, -50);
            MakeWidget<ProbedWidget>("Upper", 100, 50);
            Assert.AreSame(lower, from.FindRight());
            lower.enabled = false;
            lower.enabled = true;
            Assert.AreEqual("Upper", from.FindRight().name, "re-enabled, the lower one is now the later");
        }

        [Test]
        public void NearerAndStraighterCandidatesScoreHigher()
        {
            ProbedWidget from = MakeWidget<ProbedWidget>("From", 0, 0);
            MakeWidget<ProbedWidget>("Far", 300, 0);
            ProbedWidget near = MakeWidget<ProbedWidget>("Near", 100, 10);
            MakeWidget<ProbedWidget>("Left", -100, 0);
            Assert.AreSame(near, from.FindRight());
            Assert.AreEqual("Left", from.FindLeft().name);
        }

        [Test]
        public void ACandidateExactlyPerpendicularIsNeverChosen()
        {
            ProbedWidget from = MakeWidget<ProbedWidget>("From", 0, 0);
            MakeWidget<ProbedWidget>("Above", 20, 100);
            Assert.IsNull(from.FindRight(), "dot 0 from the right edge's middle");
            Assert.AreEqual("Above", from.FindUp().name);
        }

        [Test]
        public void ANoNavigationWidgetIsNeverATargetAndFindsNothing()
        {
            ProbedWidget from = MakeWidget<ProbedWidget>("From", 0, 0);
            ProbedWidget still = MakeWidget<ProbedWidget>("Still", 100, 0);
            NavigationSettings none = still.navigation;
            none.mode = NavigationMode.NoNavigation;
            still.navigation = none;
            Assert.IsNull(from.FindRight());
            Assert.IsNull(still.FindLeft());
            Assert.IsNull(still.FindRight());
            Assert.IsNull(still.FindUp());
            Assert.IsNull(still.FindDown());
        }

        [Test]
        public void WidgetsThatCannotInteractAreSkipped()
        {
            ProbedWidget from = MakeWidget<ProbedWidget>("From", 0, 0);
            MakeWidget<ProbedWidget>("Off", 100, 0).interactionEnabled = false;
            ProbedWidget far = MakeWidget<ProbedWidget>("Far", 200, 0);
            Assert.AreSame(far, from.FindRight());
        }

        [Test]
        public void ExplicitTargetsAreAnsweredWithoutSearchingEvenWhenNull()
        {
            ProbedWidget from = MakeWidget<ProbedWidget>("From", 0, 0);
            ProbedWidget target = MakeWidget<ProbedWidget>("Target", -300, 0);
            MakeWidget<ProbedWidget>("Beside", 100, 0);
            NavigationSettings settings = from.navigation;
            settings.mode = NavigationMode.ExplicitTargets;
            settings.upTarget = target;
            from.navigation = settings;
            Assert.IsNull(from.FindRight());
            Assert.AreSame(target, from.FindUp());
        }

        [TestCase(NavigationMode.HorizontalOnly, true, false)]
        [TestCase(NavigationMode.VerticalOnly, false, true)]
        [TestCase(NavigationMode.BothAxes, true, true)]
        public void TheModesBitsAllowTheirAxes(NavigationMode mode, bool horizontal, bool vertical)
        {
            ProbedWidget from = MakeWidget<ProbedWidget>("From", 0, 0);
            MakeWidget<ProbedWidget>("Right", 100, 0);
            MakeWidget<ProbedWidget>("Down", 0, -100);
            NavigationSettings settings = from.navigation;
            settings.mode = mode;
            from.navigation = settings;
            Assert.AreEqual(horizontal, from.FindRight() != null);
            Assert.AreEqual(vertical, from.FindDown() != null);
        }

        [Test]
        public void AMoveSelectsTheNeighbourAndAnInactiveTargetLeavesTheSelection()
        {
            EventSystem events = Make("Events").AddComponent<EventSystem>();
            ProbedWidget from = MakeWidget<ProbedWidget>("From", 0, 0);
            ProbedWidget right = MakeWidget<ProbedWidget>("Right", 100, 0);
            ProbedWidget hidden = MakeWidget<ProbedWidget>("Hidden", 0, 100);
            NavigationSettings settings = from.navigation;
            settings.mode = NavigationMode.ExplicitTargets;
            settings.rightTarget = right;
            settings.upTarget = hidden;
            from.navigation = settings;
            from.SelectThis();
            Assert.AreSame(from.gameObject, events.selectedObject);
            Assert.IsTrue(from.isFocused);
            hidden.gameObject.SetActive(false);
            MoveEventData move = new MoveEventData(events);
            move.moveDirection = NavDirection.Up;
            from.OnMoved(move);
            Assert.AreSame(from.gameObject, events.selectedObject);
            move.moveDirection = NavDirection.Right;
            from.OnMoved(move);
            Assert.AreSame(right.gameObject, events.selectedObject);
            Assert.IsFalse(from.isFocused);
            Assert.IsTrue(right.isFocused);
        }

        [Test]
        public void APressSelectsAWidgetThatTakesPartInNavigationOnly()
        {
            EventSystem events = Make("Events").AddComponent<EventSystem>();
            ProbedWidget still = MakeWidget<ProbedWidget>("Still", 0, 0);
            NavigationSettings none = still.navigation;
            none.mode = NavigationMode.NoNavigation;
            still.navigation = none;
            still.OnPointerPressed(Pointer(PointerButton.Left));
            Assert.IsNull(events.selectedObject);
            ProbedWidget moving = MakeWidget<ProbedWidget>("Moving", 100, 0);
            moving.OnPointerPressed(Pointer(PointerButton.Left));
            Assert.AreSame(moving.gameObject, events.selectedObject);
        }

        // A 40 x 20 rect centred on its pivot.
        [TestCase(0f, 0f, 0f, 0f)]
        [TestCase(1f, 0f, 20f, 0f)]
        [TestCase(0f, -3f, 0f, -10f)]
        [TestCase(1f, 1f, 20f, 10f)]
        [TestCase(2f, 1f, 20f, 5f)]
        public void TheEdgePointLiesOnTheRectWhereTheDirectionMeetsItsSquare(float dx, float dy, float x, float y)
        {
            ProbedWidget widget = MakeWidget<ProbedWidget>("Widget", 0, 0);
            Vector3 point = SelectableBase.EdgePointInDirection(widget.transform as RectTransform, new Vector2(dx, dy));
            Assert.AreEqual(x, point.x, kTolerance);
            Assert.AreEqual(y, point.y, kTolerance);
            Assert.AreEqual(0f, point.z);
            Assert.AreEqual(Vector3.zero, SelectableBase.EdgePointInDirection(null, new Vector2(dx, dy)));
        }
    }
}

using System.Collections.Generic;
using NUnit.Framework;
using NorvoEngine;
using NorvoEngine.EventSystems;
using NorvoEngine.UI;

namespace NorvoTests
{
    [TestFixture]
    public class ValueSliderTests : ScrollFixture
    {
        ValueSlider m_Slider;
        RectTransform m_Fill;
        RectTransform m_Knob;
        RectTransform m_KnobArea;
        List<float> m_Raised;

        // A 200 x 20 track: a fill area and a knob area that both fill it, a fill and a 20 x 20 knob.
        [SetUp]
        public void MakeSlider()
        {
            PlainGraphic track = MakeGraphic<PlainGraphic>("Slider", canvas.transform, 200, 20);
            m_Fill = MakeStretched("Fill", MakeStretched("FillArea", track.transform));
            m_KnobArea = MakeStretched("KnobArea", track.transform);
            m_Knob = Make("Knob", m_KnobArea).AddComponent<RectTransform>();
            m_Knob.sizeDelta = new Vector2(20, 20);
            m_Slider = track.gameObject.AddComponent<ValueSlider>();
            m_Slider.fillArea = m_Fill;
            m_Slider.knobRect = m_Knob;
            m_Slider.value = 0.5f;
            m_Raised = new List<float>();
            m_Slider.valueChanged.AddListener(v => m_Raised.Add(v));
        }

        [TestCase(2.5f, 2f)]
        [TestCase(3.5f, 4f)]
        [TestCase(-3f, 0f)]
        [TestCase(12f, 10f)]
        public void WholeNumbersRoundHalfToEvenWithinTheRange(float input, float stored)
        {
            m_Slider.highest = 10;
            m_Slider.integerSteps = true;
            m_Slider.Set(input);
            Assert.AreEqual(stored, m_Slider.value);
        }

        [Test]
        public void AKeyStepIsOneForWholeNumbersAndATenthOfTheRangeOtherwise()
        {
            m_Slider.OnMoved(Move(NavDirection.Right));
            Assert.AreEqual(0.6f, m_Slider.value, kTolerance);
            m_Slider.highest = 10;
            m_Slider.integerSteps = true;
            m_Slider.value = 4;
            m_Slider.OnMoved(Move(NavDirection.Right));
            Assert.AreEqual(5f, m_Slider.value);
            m_Slider.OnMoved(Move(NavDirection.Left));
            m_Slider.OnMoved(Move(NavDirection.Left));
            Assert.AreEqual(3f, m_Slider.value);
        }

        [Test]
        public void FillAndKnobFollowTheFractionAndReverseForFillsLeft()
        {
            m_Slider.value = 0.25f;
            Assert.AreEqual(new Vector2(0.25f, 1), m_Fill.anchorMax);
            Assert.AreEqual(new Vector2(0.25f, 0), m_Knob.anchorMin);
            m_Slider.fillDirection = SliderDirection.FillsLeft;
            Assert.AreEqual(new Vector2(0.75f, 0), m_Fill.anchorMin);
            Assert.AreEqual(new Vector2(1, 1), m_Fill.anchorMax);
            Assert.AreEqual(new Vector2(0.75f, 1), m_Knob.anchorMax);
        }

        [Test]
        public void EqualEndsGiveFractionZeroAndAnEmptyFill()
        {
            m_Slider.lowest = 3;
            m_Slider.highest = 3;
            Assert.AreEqual(0f, m_Slider.fraction);
            Assert.AreEqual(0f, m_Fill.anchorMax.x);
            Assert.IsFalse(float.IsNaN(m_Knob.anchorMin.x));
        }

        [Test]
        public void ARevealFillShowsTheFractionAsItsAmount()
        {
            m_Fill.gameObject.AddComponent<CanvasRenderer>();
            SpriteGraphic image = m_Fill.gameObject.AddComponent<SpriteGraphic>();
            image.drawMode = SpriteDrawMode.Reveal;
            m_Slider.fillArea = null;
            m_Slider.fillArea = m_Fill;
            m_Slider.value = 0.3f;
            Assert.AreEqual(0.3f, image.revealAmount, kTolerance);
            Assert.AreEqual(Vector2.one, m_Fill.anchorMax, "a revealed fill keeps filling its area");
        }

        [Test]
        public void RaisingLowestAboveTheValueReclampsAndRaises()
        {
            m_Slider.lowest = 0.7f;
            Assert.AreEqual(0.7f, m_Slider.value);
            CollectionAssert.AreEqual(new[] { 0.7f }, m_Raised);
            m_Slider.value = 0.7f;
            Assert.AreEqual(1, m_Raised.Count, "an unchanged value raises nothing");
        }

        [Test]
        public void EnablingNeverRaisesEvenWhenItReclamps()
        {
            m_Slider.enabled = false;
            m_Slider.enabled = true;
            CollectionAssert.IsEmpty(m_Raised);
        }

        [Test]
        public void APressOnTheKnobKeepsTheValueUntilThePointerMoves()
        {
            Vector2 grab = ScreenPointOf(m_Knob, new Vector2(5, 0));
            m_Slider.OnPointerPressed(PointerAt(grab));
            Assert.AreEqual(0.5f, m_Slider.value, "pressed 5 right of the knob's centre");
            m_Slider.OnDragged(PointerAt(grab));
            Assert.AreEqual(0.5f, m_Slider.value, kTolerance, "the grab point is kept");
            m_Slider.OnDragged(PointerAt(grab + new Vector2(50, 0)));
            Assert.AreEqual(0.75f, m_Slider.value, kTolerance);
            m_Slider.OnDragged(PointerAt(grab + new Vector2(500, 0)));
            Assert.AreEqual(1f, m_Slider.value);
        }

        [Test]
        public void APressOnTheTrackJumpsAndDraggingStartsAtOnce()
        {
            m_Slider.OnPointerPressed(PointerAt(ScreenPointOf(m_KnobArea, new Vector2(-50, 0))));
            Assert.AreEqual(0.25f, m_Slider.value, kTolerance);
            PointerEventData candidate = PointerAt(Vector2.zero);
            m_Slider.OnDragCandidate(candidate);
            Assert.IsFalse(candidate.applyDragThreshold);
            PointerEventData right = PointerAt(ScreenPointOf(m_KnobArea, new Vector2(-50, 0)));
            right.button = PointerButton.Right;
            m_Slider.value = 0.5f;
            m_Slider.OnPointerPressed(right);
            Assert.AreEqual(0.5f, m_Slider.value, "only the primary button drags");
        }

        [TestCase(SliderDirection.FillsUp, 0.6f)]
        [TestCase(SliderDirection.FillsDown, 0.4f)]
        public void AVerticalSliderChangesOnUpAndLeavesOnLeftAndRight(SliderDirection direction, float afterUp)
        {
            EventSystem events = Make("Events").AddComponent<EventSystem>();
            m_Slider.SetDirection(direction, false);
            PlainGraphic left = MakeGraphic<PlainGraphic>("Left", canvas.transform, 40, 20);
            left.rectTransform.anchoredPosition = new Vector2(-300, 0);
            PlainGraphic above = MakeGraphic<PlainGraphic>("Above", canvas.transform, 40, 20);
            above.rectTransform.anchoredPosition = new Vector2(0, 200);
            left.gameObject.AddComponent<PushButton>();
            above.gameObject.AddComponent<PushButton>();
            Assert.AreEqual(NavigationMode.BothAxes, m_Slider.navigation.mode);
            m_Slider.SelectThis();
            m_Slider.OnMoved(Move(NavDirection.Up));
            Assert.AreEqual(afterUp, m_Slider.value, kTolerance, "the button above is not a target");
            Assert.AreSame(m_Slider.gameObject, events.selectedObject);
            m_Slider.OnMoved(Move(NavDirection.Left));
            Assert.AreSame(left.gameObject, events.selectedObject);
            Assert.AreEqual(afterUp, m_Slider.value, kTolerance);
        }

        [Test]
        public void SetDirectionWithLayoutsFlipsTheSliderRect()
        {
            RectTransform rect = (RectTransform)m_Slider.transform;
            m_Slider.SetDirection(SliderDirection.FillsUp, true);
            Assert.AreEqual(new Vector2(20, 200), rect.sizeDelta);
        }
    }
}

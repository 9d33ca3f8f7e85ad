using System;
using System.Collections.Generic;
using NUnit.Framework;
using NorvoEngine;
using NorvoEngine.EventSystems;
using NorvoEngine.UI;

namespace NorvoTests
{
    [TestFixture]
    public class ToggleTests : WidgetFixture
    {
        ToggleSet m_Set;
        Toggle[] m_Toggles;
        List<string> m_Raised;

        [SetUp]
        public void MakeSetOfThree()
        {
            m_Set = Make("Set", canvas.transform).AddComponent<ToggleSet>();
            m_Raised = new List<string>();
            m_Toggles = new Toggle[3];
            for (int i = 0; i < 3; ++i)
            {
                Toggle toggle = MakeWidget<Toggle>("T" + i, 60 * i, 0);
                toggle.group = m_Set;
                string name = toggle.name;
                toggle.onValueChanged.AddListener(on => m_Raised.Add(name + (on ? " on" : " off")));
                m_Toggles[i] = toggle;
            }
            m_Toggles[0].isOn = true;
            m_Raised.Clear();
        }

        void Click(Toggle toggle) { toggle.OnPointerClicked(Pointer(PointerButton.Left)); }

        bool[] States() { return Array.ConvertAll(m_Toggles, toggle => toggle.isOn); }

        [Test]
        public void ClickingTheOneThatIsOnKeepsItOnAndRaisesTrue()
        {
            Click(m_Toggles[0]);
            CollectionAssert.AreEqual(new[] { true, false, false }, States());
            CollectionAssert.AreEqual(new[] { "T0 on" }, m_Raised);
        }

        [Test]
        public void TurningOneOnTurnsEachOtherOffOnce()
        {
            m_Toggles[1].isOn = true;
            m_Raised.Clear();
            m_Toggles[2].isOn = true;
            CollectionAssert.AreEqual(new[] { false, false, true }, States());
            CollectionAssert.AreEqual(new[] { "T1 off", "T2 on" }, m_Raised);
            Assert.AreEqual(new[] { m_Toggles[2] }, new List<Toggle>(m_Set.ToggledOn()).ToArray());
        }

        [Test]
        public void WithAllowAllOffAllCanBeOff()
        {
            m_Set.allowAllOff = true;
            Click(m_Toggles[0]);
            CollectionAssert.AreEqual(new[] { false, false, false }, States());
            Assert.IsFalse(m_Set.AnyToggleOn());
        }

        [Test]
        public void SwitchAllOffLeavesTheFlagAsItWas()
        {
            m_Set.SwitchAllOff();
            CollectionAssert.AreEqual(new[] { false, false, false }, States());
            Assert.IsFalse(m_Set.allowAllOff);
        }

        [Test]
        public void EnablingAToggleThatIsOnLeavesTheOthers()
        {
            m_Toggles[2].enabled = false;
            m_Toggles[2].Set(true, false);
            m_Toggles[2].enabled = true;
            CollectionAssert.AreEqual(new[] { true, false, true }, States());
        }

        [Test]
        public void NotifyToggleOnWithANonMemberNamesToggleAndSetAndChangesNothing()
        {
            Toggle stranger = MakeWidget<Toggle>("Stranger", 0, 100);
            ArgumentException error = Assert.Throws<ArgumentException>(() => m_Set.NotifyToggleOn(stranger));
            StringAssert.Contains("Stranger", error.Message);
            StringAssert.Contains("Set", error.Message);
            Assert.Throws<ArgumentException>(() => m_Set.NotifyToggleOn(null));
            CollectionAssert.AreEqual(new[] { true, false, false }, States());
            CollectionAssert.IsEmpty(m_Raised);
        }

        [Test]
        public void AToggleWhoseSetWasDestroyedActsAlone()
        {
            NorvoEngine.Object.DestroyImmediate(m_Set);
            Click(m_Toggles[0]);
            Assert.IsFalse(m_Toggles[0].isOn);
            Click(m_Toggles[1]);
            CollectionAssert.AreEqual(new[] { false, true, false }, States());
        }

        [Test]
        public void ARightClickOrAToggleThatCannotInteractFlipsNothing()
        {
            m_Toggles[1].OnPointerClicked(Pointer(PointerButton.Right));
            m_Toggles[2].interactionEnabled = false;
            m_Toggles[2].OnSubmitted(new BaseEventData(null));
            CollectionAssert.AreEqual(new[] { true, false, false }, States());
            m_Toggles[1].OnSubmitted(new BaseEventData(null));
            CollectionAssert.AreEqual(new[] { false, true, false }, States());
        }

        [TestCase(ToggleFadeMode.NoFade, false)]
        [TestCase(ToggleFadeMode.FadeCheck, true)]
        public void NoFadeSwitchesTheCheckAtOnceAndFadeCheckOverATenth(ToggleFadeMode mode, bool stillFadingAfterAFrame)
        {
            Toggle toggle = m_Toggles[0];
            PlainGraphic check = MakeGraphic<PlainGraphic>("Check", toggle.transform, 20, 20);
            toggle.checkGraphic = check;
            toggle.fadeMode = mode;
            toggle.PlayCheckFade(true);
            Frames.Run(1, kFrame);
            Assert.AreEqual(1f, check.canvasRenderer.GetAlpha());
            m_Set.allowAllOff = true;
            toggle.isOn = false;
            Frames.Run(1, kFrame);
            float afterOne = check.canvasRenderer.GetAlpha();
            if (stillFadingAfterAFrame)
                Assert.That(afterOne, Is.GreaterThan(0f).And.LessThan(1f));
            else
                Assert.AreEqual(0f, afterOne);
            Frames.Run(4, kFrame);
            Assert.AreEqual(0f, check.canvasRenderer.GetAlpha(), "0.1 s is gone after 5 frames of a 30th");
        }
    }
}

using System.Collections.Generic;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;

namespace NorvoTests
{
    // The multi-state toggle and the drop-down list.
    [TestFixture]
    public class ChoiceWidgetTests : UITextFixture
    {
        public class Receiver : MonoBehaviour
        {
            public int received;
            void Chosen(sp2dUIDropDownList list) { ++received; }
        }

        sp2dUIMultiStateToggleButton MakeToggle(int states)
        {
            sp2dUIItem item = MakeItem("T", 0, 0);
            item.gameObject.SetActive(false);
            var toggle = item.gameObject.AddComponent<sp2dUIMultiStateToggleButton>();
            toggle.uiItem = item;
            toggle.stateObjects = new GameObject[states];
            for (int i = 0; i < states; ++i)
                toggle.stateObjects[i] = Make("State" + i, item.transform);
            toggle.OnStateChanged += t => happened.Add("state " + t.Index);
            item.gameObject.SetActive(true);
            Frames.Run(1, kFrame);
            happened.Clear();
            return toggle;
        }

        [Test]
        public void ClicksCycleThroughTheStatesAndShowOnlyTheCurrentOne()
        {
            sp2dUIMultiStateToggleButton toggle = MakeToggle(3);
            Assert.AreEqual(new[] { true, false, false }, Shown(toggle));
            for (int i = 0; i < 3; ++i)
                toggle.uiItem.EmulateClick();
            Assert.AreEqual("state 1, state 2, state 0", string.Join(", ", happened.FindAll(h => h.StartsWith("state")).ToArray()));
            toggle.Index = 1;
            Assert.AreEqual(new[] { false, true, false }, Shown(toggle));
        }

        [TestCase(5, 2)]
        [TestCase(-1, 0)]
        [TestCase(1, 1)]
        public void AnIndexIsClampedToTheStates(int set, int expected)
        {
            sp2dUIMultiStateToggleButton toggle = MakeToggle(3);
            toggle.Index = 2;
            toggle.Index = set;
            Assert.AreEqual(expected, toggle.Index);
        }

        [Test]
        public void OneStateRaisesNothing()
        {
            sp2dUIMultiStateToggleButton toggle = MakeToggle(1);
            toggle.uiItem.EmulateClick();
            toggle.uiItem.EmulateClick();
            Assert.AreEqual(0, toggle.Index);
            Assert.IsFalse(happened.Exists(h => h.StartsWith("state")));
        }

        [Test]
        public void TogglingOnPressIgnoresTheClick()
        {
            sp2dUIMultiStateToggleButton toggle = MakeToggle(3);
            toggle.toggleOnPress = true;
            Finger(0, TouchPhase.Began, 0, 0);
            Assert.AreEqual(1, toggle.Index);
            Finger(0, TouchPhase.Ended, 0, 0);
            Assert.AreEqual(1, toggle.Index);
        }

        [Test]
        public void AStateUnderAnInactiveParentGetsItsOwnFlag()
        {
            sp2dUIMultiStateToggleButton toggle = MakeToggle(2);
            GameObject hiddenParent = Make("Hidden");
            hiddenParent.SetActive(false);
            toggle.stateObjects[1].transform.parent = hiddenParent.transform;
            toggle.stateObjects[1].SetActive(false);
            toggle.Index = 1;
            Assert.IsTrue(toggle.stateObjects[1].activeSelf);
            Assert.IsFalse(toggle.stateObjects[1].activeInHierarchy);
        }

        static bool[] Shown(sp2dUIMultiStateToggleButton toggle)
        {
            return System.Array.ConvertAll(toggle.stateObjects, s => s.activeSelf);
        }

        // Drop-down

        sp2dUIDropDownList list;
        int selections;

        sp2dUIDropDownList MakeList(params string[] entries)
        {
            selections = 0;
            GameObject held = Make("List");
            held.SetActive(false);
            var made = held.AddComponent<sp2dUIDropDownList>();
            made.dropDownButton = MakeItem("Button", 0, 0, held.transform);
            made.selectedTextMesh = MakeLabel("Selected", held.transform);
            sp2dUIItem entryItem = MakeItem("Entry", 0, -1, held.transform);
            var template = entryItem.gameObject.AddComponent<sp2dUIDropDownItem>();
            template.uiItem = entryItem;
            template.label = MakeLabel("Label", entryItem.transform);
            template.itemHeight = 1;
            entryItem.gameObject.AddComponent<sp2dUIUpDownHoverButton>().uiItem = entryItem;
            made.itemTemplate = template;
            made.buttonHeight = 1;
            made.startingItems = entries;
            made.OnSelectionChanged += () => ++selections;
            held.SetActive(true);
            Frames.Run(1, kFrame);
            return made;
        }

        List<GameObject> ShownEntries()
        {
            var shown = new List<GameObject>();
            foreach (sp2dUIDropDownItem entry in list.entryItems)
                if (entry.gameObject.activeSelf)
                    shown.Add(entry.gameObject);
            return shown;
        }

        [Test]
        public void AnEmptyListShowsNothingAndStillReportsAtStart()
        {
            list = MakeList();
            Assert.AreEqual("", list.selectedTextMesh.GetText());
            Assert.AreEqual("", list.SelectedItem);
            Assert.AreEqual(0, list.Index);
            Assert.AreEqual(1, selections);
        }

        [Test]
        public void ThePressOpensTheListWithTheSelectedEntryHighlighted()
        {
            list = MakeList("Sword", "Shield", "Potion");
            list.Index = 1;
            Finger(0, TouchPhase.Began, 0, 0);
            Assert.IsTrue(list.IsExpanded);
            Assert.AreEqual(3, ShownEntries().Count);
            Assert.IsTrue(list.entryItems[1].hoverButton.IsOver);
            list.entryItems[2].hoverButton.IsOver = true;
            Assert.IsFalse(list.entryItems[1].hoverButton.IsOver, "one highlight at a time");
            Finger(0, TouchPhase.Ended, 0, 0);
            Finger(0, TouchPhase.Began, 0, 0);
            Assert.IsFalse(list.IsExpanded);
            Assert.AreEqual(0, ShownEntries().Count);
        }

        // The menu holding the list closed while the list is open, then opened again.
        [Test]
        public void AListPutAwayOpenComesBackClosedAndOpensOnTheNextPress()
        {
            list = MakeList("Sword", "Shield", "Potion");
            Finger(0, TouchPhase.Began, 0, 0);
            Finger(0, TouchPhase.Ended, 0, 0);
            list.gameObject.SetActive(false);
            list.gameObject.SetActive(true);
            Frames.Run(1, kFrame);
            Assert.IsFalse(list.IsExpanded);
            Assert.AreEqual(0, ShownEntries().Count);
            Finger(0, TouchPhase.Began, 0, 0);
            Assert.IsTrue(list.IsExpanded, "the first press after it opens the list");
            Assert.AreEqual(3, ShownEntries().Count);
        }

        [Test]
        public void ChoosingTheSelectedEntryClosesAndReportsAgain()
        {
            list = MakeList("Sword", "Shield", "Potion");
            var receiver = Make("Receiver").AddComponent<Receiver>();
            list.SendMessageTarget = receiver.gameObject;
            list.selectionMessage = "Chosen";
            Finger(0, TouchPhase.Began, 0, 0);
            Finger(0, TouchPhase.Ended, 0, 0);
            Finger(0, TouchPhase.Began, 0, -1);
            Finger(0, TouchPhase.Ended, 0, -1);
            Assert.IsFalse(list.IsExpanded);
            Assert.AreEqual(0, list.Index);
            Assert.AreEqual(2, selections);
            Assert.AreEqual(1, receiver.received);
            Assert.AreEqual("Sword", list.selectedTextMesh.GetText());
        }

        [Test]
        public void ShrinkingHidesEntriesAndGrowingAddsThemBelow()
        {
            list = MakeList("Sword", "Shield", "Potion");
            list.entryItems[0].uiItem.EmulateClick();
            list.dropDownButton.EmulateClick();
            list.Items.RemoveAt(2);
            list.UpdateList();
            Assert.AreEqual(2, ShownEntries().Count);
            list.Items.Add("Bow");
            list.Items.Add("Axe");
            list.UpdateList();
            Assert.AreEqual(4, list.entryItems.Count);
            Assert.AreEqual(-4f, list.entryItems[3].transform.localPosition.y, 1e-5f);
            Assert.AreEqual("Axe", list.entryItems[3].LabelText);
            Assert.AreEqual(3, list.entryItems[3].index);
        }

        [Test]
        public void AnIndexPastTheEndSelectsTheLast()
        {
            list = MakeList("Sword", "Shield", "Potion");
            list.Index = 10;
            Assert.AreEqual("Potion", list.SelectedItem);
            Assert.AreEqual("Potion", list.selectedTextMesh.GetText());
        }
    }
}

using System.Collections.Generic;
using Battle;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;
using World;

namespace NorvoTests
{
    [TestFixture]
    public class ActionButtonTests : BattleFixture
    {
        ActionButton button;
        readonly List<string> told = new List<string>();

        [SetUp]
        public void MakeButton()
        {
            told.Clear();
            button = MakeButton(Make("Button"));
            button.Pressed += b => told.Add("Pressed");
            button.Clicked += b => told.Add("Clicked");
            button.Held += b => told.Add("Held");
            button.Released += b => told.Add("Released");
        }

        // A button as its prefab has it: touch item, badge with its frame and text, three sprites.
        internal static ActionButton MakeButton(GameObject root)
        {
            root.SetActive(false);
            root.AddComponent<sp2dUIItem>();
            root.AddComponent<OrbitPlacer>();
            ActionButton made = root.AddComponent<ActionButton>();
            GameObject badge = new GameObject("Badge");
            badge.transform.SetParent(root.transform, false);
            made.badge = badge.AddComponent<CountBadge>();
            made.badge.frame = new GameObject("Frame");
            made.badge.frame.transform.SetParent(badge.transform, false);
            made.badge.text = badge.AddComponent<sp2dTextMesh>();
            made.background = Sprite("Background", root);
            made.abilityIcon = Sprite("Ability Icon", root);
            made.itemIcon = Sprite("Item Icon", root);
            root.SetActive(true);
            return made;
        }

        static sp2dBaseSprite Sprite(string name, GameObject root)
        {
            var sprite = new GameObject(name);
            sprite.transform.SetParent(root.transform, false);
            sprite.AddComponent<MeshFilter>();
            sprite.AddComponent("MeshRenderer");
            return sp2dSprite.AddComponent<sp2dSprite>(sprite, null, 0);
        }

        void Touch(int frames)
        {
            button.uiItem.Press(new sp2dUITouch());
            Step(frames);
            button.uiItem.Release();
        }

        [TestCase(true, 9, new[] {"Pressed", "Clicked", "Released"})] // 0.45 s
        [TestCase(true, 10, new[] {"Pressed", "Held", "Released"})] // 0.5 s: a long press
        [TestCase(false, 10, new[] {"Pressed", "Held", "Clicked", "Released"})] // group and item buttons
        public void TestATouchIsATapOrALongPress(bool suppress, int frames, string[] expected)
        {
            button.suppressClickAfterHold = suppress;
            Touch(frames);
            CollectionAssert.AreEqual(expected, told);
        }

        // Press after press, long or short: each long press is held again, each short one is a tap.
        [Test]
        public void TestEveryLongPressIsHeldAgain()
        {
            button.suppressClickAfterHold = true;
            foreach (int frames in new[] {10, 3, 10, 10})
                Touch(frames);
            CollectionAssert.AreEqual(new[] {"Pressed", "Held", "Released", "Pressed", "Clicked", "Released", "Pressed",
                                             "Held", "Released", "Pressed", "Held", "Released"},
                                      told);
        }

        [Test]
        public void TestReleaseAtFortyNineHundredthsIsStillATap()
        {
            button.uiItem.Press(new sp2dUITouch());
            Frames.Run(1, 0.49f);
            button.uiItem.Release();
            CollectionAssert.AreEqual(new[] {"Pressed", "Clicked", "Released"}, told);
        }

        [TestCase(0, 10, false, null)]
        [TestCase(12, 10, true, "12")]
        [TestCase(3, 10, true, "3")]
        public void TestTheBadgeShowsTheCostRedWhenThePointsFallShort(int cost, int points, bool shown, string text)
        {
            PlayerCharacter owner = MakeMember("Owner", Flow.Character.Hero);
            button.SetOwner(owner);
            button.SetAction(AbilityFor(null, "Move", cost));
            button.SetPoints(points, 0f);
            Assert.AreEqual(shown, button.badge.gameObject.activeSelf);
            if (!shown)
                return;
            Assert.AreEqual(text, button.badge.text.GetText());
            Color expected = points < cost ? new Color(1f, 120f / 255f, 120f / 255f, 1f) : Color.white;
            Assert.AreEqual(expected, button.badge.text.GetColor());
        }

        [Test]
        public void TestOnlyItsOwnItemsCountUpdatesTheBadge()
        {
            var potion = ScriptableObject.CreateInstance<ItemDescriptor>();
            var ether = ScriptableObject.CreateInstance<ItemDescriptor>();
            InventoryState inventory = GameProgress.GetInstance().GetInventory();
            inventory.AddItems(potion, 2, false);
            button.SetAction(potion);
            Assert.AreEqual("2", button.badge.text.GetText());
            Assert.IsFalse(button.badge.frame.activeSelf, "items show the count without the frame");
            inventory.AddItems(ether, 4, false);
            Assert.AreEqual("2", button.badge.text.GetText());
            inventory.AddItems(potion, 1, false);
            Assert.AreEqual("3", button.badge.text.GetText());
            button.SetAction(null);
            inventory.AddItems(potion, 1, false);
            Assert.AreEqual("3", button.badge.text.GetText(), "dropped with the action");
        }

        [Test]
        public void TestTwoDisabledLooksAndOneEnabledAreWhiteAgain()
        {
            button.ShowDisabled();
            button.ShowDisabled();
            Assert.IsFalse(button.IsUsable());
            Assert.AreEqual(ActionButton.disabledTint, button.background.color);
            Assert.IsTrue(button.uiItem.enabled, "a disabled button still reports presses");
            button.ShowEnabled();
            Assert.IsTrue(button.IsUsable());
            foreach (sp2dBaseSprite sprite in new[] {button.background, button.abilityIcon, button.itemIcon})
                Assert.AreEqual(Color.white, sprite.color);
        }
    }
}

using System.Collections.Generic;
using System.Linq;
using System.Reflection;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using World;
using Object = NorvoEngine.Object;

namespace NorvoTests
{
    [TestFixture]
    public class BattleMenuTests : BattleFixture
    {
        BattleMenu menu;
        PlayerCharacter hero;
        readonly List<IAction> chosen = new List<IAction>();

        [SetUp]
        public void MakeMenu()
        {
            GameObject buttonPrefab = Make(BattleMenu.kButtonPrefab);
            ActionButtonTests.MakeButton(buttonPrefab);
            buttonPrefab.SetActive(false);
            pool.Preload(buttonPrefab, 4);
            GameObject root = Make("Menu");
            root.SetActive(false);
            menu = root.AddComponent<BattleMenu>();
            menu.healthRing = Make("Gauge", root.transform).AddComponent<RadialFill>();
            menu.healthMarker = Make("Gauge End", root.transform).AddComponent<OrbitPlacer>();
            root.SetActive(true);
            hero = MakeMember("Hero", Character.Hero);
            hero.transform.position = new Vector3(100f, 50f, 0f);
            chosen.Clear();
            menu.ActionChosen += chosen.Add;
            BattleMenuTrigger.menuMode = BattleMenuTrigger.kBattleMode;
        }

        [TearDown]
        public void DropMenu() { BattleMenu.SetIgnoreCost(false); }

        List<Ability> Learn(int count, string category = "", int cost = 0)
        {
            var learned = new List<Ability>();
            for (int i = 0; i < count; ++i)
            {
                Ability ability = AbilityFor(null, category + "Move" + i, cost);
                ability.category = category;
                hero.GetCombatant().abilities.Add(ability);
                learned.Add(ability);
            }
            return learned;
        }

        void OpenForBattle(int points = 9, bool items = false)
        {
            menu.Open(hero);
            menu.ShowForBattle(points, items);
            Step(12); // the pop-in and the gauge sweep are over
        }

        static float[] Angles(IEnumerable<ActionButton> buttons)
        {
            return buttons.Select(b => b.orbit.GetAngle()).ToArray();
        }

        void Click(ActionButton button)
        {
            button.uiItem.Press(new SpriteToolkit.sp2dUITouch());
            button.uiItem.Release();
        }

        [Test]
        public void TestWithoutTheBagFourAbilitiesSitAtTheQuarters()
        {
            Learn(4);
            OpenForBattle();
            Assert.IsNull(menu.GetBagButton());
            CollectionAssert.AreEqual(new[] {0f, 90f, 180f, 270f}, Angles(menu.GetButtons()));
            Vector3 offset = menu.GetButtons()[1].transform.position - hero.transform.position;
            Assert.AreEqual(50f, offset.x, 0.001f, "90 degrees is to the right, radius 50");
            Assert.AreEqual(0f, offset.y, 0.001f);
        }

        [Test]
        public void TestEveryRingPopsItsButtonsInTurnFromNothing()
        {
            Learn(4);
            for (int ring = 0; ring < 2; ++ring)
            {
                menu.Open(hero);
                menu.ShowForBattle(9, false);
                List<ActionButton> buttons = menu.GetButtons();
                foreach (ActionButton button in buttons)
                    Assert.AreEqual(Vector3.zero, button.transform.localScale, "ring {0} starts from nothing", ring);
                Step(7); // 0.35 s: the first pop (0.3 s) is over, the last starts 0.15 s later
                Assert.AreEqual(Vector3.one, buttons[0].transform.localScale, "ring {0}", ring);
                Assert.AreNotEqual(Vector3.one, buttons[3].transform.localScale, "ring {0}", ring);
                Step(5);
                Assert.AreEqual(Vector3.one, buttons[3].transform.localScale, "ring {0}", ring);
                menu.Close();
                Step(1);
            }
        }

        [Test]
        public void TestWithTheBagTheRingFractionsDecideWhatHealthAllows()
        {
            hero.canUseItems = true;
            List<Ability> learned = Learn(4);
            hero.GetCombatant().stats.SetHP(12); // 40 %
            OpenForBattle();
            Assert.AreEqual(0f, menu.GetBagButton().orbit.GetAngle());
            CollectionAssert.AreEqual(new[] {72f, 144f, 216f, 288f}, Angles(menu.GetButtons()));
            CollectionAssert.AreEqual(new[] {0f, 0.25f, 0.5f, 0.75f}, menu.GetButtons().Select(b => b.ringFraction).ToArray());
            foreach (ActionButton button in menu.GetButtons().ToArray())
                Click(button);
            CollectionAssert.AreEqual(new IAction[] {learned[0], learned[1]}, chosen);
            Assert.AreEqual(MenuRefusal.NotEnoughHealth, menu.GetLastRefusal());
            Assert.IsTrue(menu.IsBlinking());
        }

        [Test]
        public void TestAGroupOfTwoFansOutAtAThirdAndTwoThirdsFromItsButton()
        {
            Learn(1);
            List<Ability> grouped = Learn(2, "Gems");
            OpenForBattle();
            Assert.AreEqual(1, menu.GetButtons().Count);
            ActionButton group = menu.GetGroupButtons()["Gems"];
            Assert.AreEqual(180f, group.orbit.GetAngle());
            CollectionAssert.AreEqual(grouped, group.GetGroupedActions());
            Click(group);
            Step(8);
            Assert.AreEqual("Gems", menu.GetCurrentCategory());
            CollectionAssert.AreEqual(new[] {300f, 420f}, Angles(menu.GetButtons()));
            Click(group); // any group press closes it
            Step(8);
            Assert.AreEqual("", menu.GetCurrentCategory());
            Assert.AreEqual(1, menu.GetButtons().Count);
            Assert.AreSame(group, menu.GetGroupButtons()["Gems"], "the group button keeps its place");
            Assert.AreEqual(180f, group.orbit.GetAngle());
        }

        [Test]
        public void TestElevenItemsMakeThreePagesThatWrap()
        {
            hero.canUseItems = true;
            InventoryState inventory = GameProgress.GetInstance().GetInventory();
            for (int i = 0; i < 11; ++i)
            {
                var item = ScriptableObject.CreateInstance<ItemDescriptor>();
                item.name = "Item" + i.ToString("00");
                inventory.AddItem(item, false);
            }
            OpenForBattle(9, true);
            Assert.IsTrue(menu.AreItemsOpen());
            Assert.AreEqual(3, menu.GetPageCount());
            Assert.AreEqual(5, menu.GetButtons().Count);
            menu.PreviousPage();
            Assert.AreEqual(2, menu.GetCurrentPage(), "the first page goes back to the last");
            Step(8);
            Assert.AreEqual(1, menu.GetButtons().Count);
            Assert.AreEqual(180f, menu.GetButtons()[0].orbit.GetAngle(), 0.001f);
            menu.NextPage();
            Assert.AreEqual(0, menu.GetCurrentPage(), "the last page goes on to the first");
            menu.NextPage();
            Assert.AreEqual(5, menu.GetButtons().Count);
        }

        public enum Case
        {
            Health,
            Points,
            Uses,
            PartyHurt,
            PartyUnable,
            Disabled,
            FieldItem,
            BattleItem,
            BagAfterItem,
        }

        [TestCase(Case.Health, MenuRefusal.NotEnoughHealth, 1.0f)]
        [TestCase(Case.Points, MenuRefusal.NotEnoughPoints, 1.0f)]
        [TestCase(Case.Uses, MenuRefusal.NoUsesLeft, 1.0f)]
        [TestCase(Case.PartyHurt, MenuRefusal.PartyNotAtFullHealth, 1.0f)]
        [TestCase(Case.PartyUnable, MenuRefusal.CannotUseNow, 1.5f)]
        [TestCase(Case.Disabled, MenuRefusal.CannotUseNow, 1.5f)]
        [TestCase(Case.FieldItem, MenuRefusal.NotUsableHere, 1.5f)]
        [TestCase(Case.BattleItem, MenuRefusal.NotUsableInBattle, 1.5f)]
        [TestCase(Case.BagAfterItem, MenuRefusal.ItemAlreadyUsed, 1.5f)]
        public void TestEveryRefusalShowsItsMessageAndChoosesNothing(Case which, MenuRefusal refusal, float seconds)
        {
            List<PlayerCharacter> party = MakeParty(3);
            hero = party[0];
            controller.StartBattle(party, EncounterOf(MakeEnemy("Enemy")), null, PassingTurns(), false);
            Ability move = Learn(2, "", 4)[1]; // the second button: ring fraction 0.5 without the bag
            if (which == Case.Health)
                hero.GetCombatant().stats.SetHP(10);
            if (which == Case.Uses)
            {
                move.maxUses = 2;
                controller.ActionUses[move] = 2;
            }
            if (which == Case.PartyHurt || which == Case.PartyUnable)
                move.actionName = BattleMenu.kPartyActionName;
            if (which == Case.PartyHurt)
                party[2].GetCombatant().stats.SetHP(29);
            if (which == Case.PartyUnable)
                party[1].GetCombatant().combatFlags.impaired = true;
            bool itemCase = which == Case.FieldItem || which == Case.BattleItem || which == Case.BagAfterItem;
            if (itemCase)
            {
                hero.canUseItems = true;
                var item = ScriptableObject.CreateInstance<ItemDescriptor>();
                item.usableInField = which != Case.FieldItem;
                item.usableInBattle = which != Case.BattleItem;
                GameProgress.GetInstance().GetInventory().AddItem(item, false);
                if (which == Case.FieldItem)
                    BattleMenuTrigger.menuMode = BattleMenuTrigger.kWorldMode;
                if (which == Case.BagAfterItem)
                    controller.ItemUsedThisRound = true;
                OpenForBattle(9, which != Case.BagAfterItem); // the item cases open straight into the bag
                if (which == Case.BagAfterItem)
                {
                    Click(menu.GetBagButton());
                }
                else
                {
                    ActionButton button = menu.GetButtons()[0];
                    Assert.AreSame(item, button.GetAction(), "the bag lists the items used as actions");
                    Click(button); // the first tap shows the item's panel
                    Assert.AreEqual(MenuRefusal.None, menu.GetLastRefusal());
                    Click(button);
                }
            }
            else
            {
                OpenForBattle(which == Case.Points ? 3 : 9);
                ActionButton button = menu.GetButtons()[1];
                if (which == Case.Disabled)
                    button.ShowDisabled();
                Click(button);
            }
            Assert.AreEqual(refusal, menu.GetLastRefusal());
            Assert.AreEqual(seconds, BattleMenu.RefusalSeconds(refusal));
            CollectionAssert.IsEmpty(chosen);
        }

        static int Handlers(object owner, string eventName)
        {
            FieldInfo field = owner.GetType().GetField(eventName, BindingFlags.Instance | BindingFlags.NonPublic);
            var handlers = field != null ? field.GetValue(owner) as System.Delegate : null;
            return handlers != null ? handlers.GetInvocationList().Length : 0;
        }

        [Test]
        public void TestAThousandOpenCloseCyclesLeaveNothingBehind()
        {
            hero.canUseItems = true;
            Learn(2);
            Learn(2, "Gems");
            InventoryState inventory = GameProgress.GetInstance().GetInventory();
            inventory.AddItem(ScriptableObject.CreateInstance<ItemDescriptor>(), false);
            OpenForBattle();
            menu.Close();
            Step(1);
            ActionButton[] pooled = pool.GetComponentsInChildren<ActionButton>(true);
            int inventoryHandlers = Handlers(inventory, "ItemCountChanged");
            for (int i = 0; i < 1000; ++i)
            {
                menu.Open(hero);
                menu.ShowForBattle(9, i % 2 == 1);
                menu.Close();
                Step(1);
            }
            CollectionAssert.AreEquivalent(pooled, pool.GetComponentsInChildren<ActionButton>(true),
                                           "every button back in the pool, none made beyond the first cycle's");
            Assert.AreEqual(inventoryHandlers, Handlers(inventory, "ItemCountChanged"));
            foreach (ActionButton button in pooled)
            {
                Assert.IsNull(button.GetAction());
                Assert.AreEqual(0, Handlers(button, "Pressed") + Handlers(button, "Clicked") + Handlers(button, "Held") +
                                       Handlers(button, "Released"));
                Assert.AreEqual(Vector3.one, button.transform.localScale);
                Assert.IsTrue(button.suppressClickAfterHold);
                Assert.IsTrue(button.IsUsable());
            }
            Assert.IsNull(menu.GetMember());
        }

        // The gauge shows 360 x the health fraction and sweeps up to it from nothing, with or without the
        // bead at its end; the bead ends where the gauge ends.
        [TestCase(true)]
        [TestCase(false)]
        public void TestTheHealthGaugeSweepsUpToTheMembersHealth(bool withBead)
        {
            if (!withBead)
            {
                Object.DestroyImmediate(menu.healthMarker.gameObject);
                menu.healthMarker = null;
            }
            Learn(2);
            hero.GetCombatant().stats.SetHP(12); // 40 % of 30
            menu.Open(hero);
            menu.ShowForBattle(9, false);
            Assert.AreEqual(0f, menu.healthRing.GetAngle(), 1e-3f, "the sweep starts from nothing");
            Step(12);
            Assert.AreEqual(144f, menu.healthRing.GetAngle(), 1e-3f);
            if (withBead)
                Assert.AreEqual(144f, menu.healthMarker.GetAngle(), 1e-3f);
        }

        // A menu closed in the middle of its gauge's sweep sweeps again from nothing when it opens next, on
        // the same tween, which carries nothing of the stopped sweep.
        [Test]
        public void TestASweepStoppedByClosingStartsAfreshOnTheNextOpening()
        {
            Learn(2);
            hero.GetCombatant().stats.SetHP(12); // 40 % of 30: 144 degrees
            menu.Open(hero);
            menu.ShowForBattle(9, false);
            Step(3);
            float firstShare = menu.healthRing.GetAngle() / 144f;
            List<LerpworkTweener> firstSweep = Lerpwork.GetTweenersByTarget(menu.healthRing, false);
            Assert.That(firstShare, Is.InRange(0.05f, 0.95f), "stopped in the middle");
            menu.Close();
            Step(1);
            Assert.AreEqual(firstShare * 144f, menu.healthRing.GetAngle(), 1e-3f, "the gauge stays where it stopped");

            hero.GetCombatant().stats.SetHP(18); // 60 %: 216 degrees
            menu.gameObject.SetActive(true);
            menu.Open(hero);
            menu.ShowForBattle(9, false);
            Assert.AreEqual(0f, menu.healthRing.GetAngle(), 1e-3f, "the sweep starts from nothing again");
            List<LerpworkTweener> secondSweep = Lerpwork.GetTweenersByTarget(menu.healthRing, false);
            Assert.AreEqual(1, secondSweep.Count);
            Assert.AreSame(firstSweep[0], secondSweep[0], "the stopped sweep's tween plays again");
            Step(3);
            Assert.AreEqual(firstShare, menu.healthRing.GetAngle() / 216f, 1e-3f, "as far into the sweep as the first");
            Step(12);
            Assert.AreEqual(216f, menu.healthRing.GetAngle(), 1e-3f);
            Assert.AreEqual(216f, menu.healthMarker.GetAngle(), 1e-3f);
        }

        [Test]
        public void TestOpeningForTheSameMemberChangesNothing()
        {
            Learn(3);
            OpenForBattle();
            List<ActionButton> before = new List<ActionButton>(menu.GetButtons());
            menu.Open(hero);
            CollectionAssert.AreEqual(before, menu.GetButtons());
        }

        [Test]
        public void TestASecondLongPressHidesTheInfoPanel()
        {
            GameObject root = menu.gameObject;
            root.SetActive(false);
            Object.DestroyImmediate(menu);
            menu = root.AddComponent<BattleMenu>();
            menu.infoPanelPrefab = Make("Info Panel");
            menu.infoPanelPrefab.AddComponent<ActionInfoPanel>();
            root.SetActive(true);
            menu.ActionChosen += chosen.Add;
            Learn(2);
            var inspected = new List<IAction>();
            menu.ActionInspected += inspected.Add;
            OpenForBattle();
            ActionButton button = menu.GetButtons()[0];
            button.uiItem.Press(new SpriteToolkit.sp2dUITouch());
            Step(11);
            button.uiItem.Release();
            Assert.AreSame(button, menu.GetHighlightedButton());
            Assert.IsTrue(menu.GetInfoPanel().gameObject.activeSelf);
            CollectionAssert.AreEqual(new[] {button.GetAction()}, inspected);
            Assert.AreSame(button.GetAction(), menu.GetInfoPanel().GetAction(), "the panel names the held action");
            CollectionAssert.IsEmpty(chosen, "a long press chooses nothing");
            button.uiItem.Press(new SpriteToolkit.sp2dUITouch());
            Step(11);
            button.uiItem.Release();
            Assert.IsNull(menu.GetHighlightedButton());
            Assert.IsFalse(menu.GetInfoPanel().gameObject.activeSelf);
        }

        static ItemDescriptor Carried(string name, string actionName)
        {
            var item = ScriptableObject.CreateInstance<ItemDescriptor>();
            item.name = name;
            item.actionName = actionName;
            GameProgress.GetInstance().GetInventory().AddItem(item, false);
            return item;
        }

        // The item lesson's world step on the pooled menu: the potion's button, found by the move it carries,
        // is the only one left lit, and choosing it lets the menu close; without it the lesson gives the menu
        // back at once instead of locking every way on.
        [TestCase(true)]
        [TestCase(false)]
        public void TestTheWorldItemLessonLeavesThePotionLitAndNeverLocksTheMenu(bool potionCarried)
        {
            GameObject pooledMenu = Make(BattleMenuTrigger.kMenuPrefab);
            pooledMenu.SetActive(false);
            pooledMenu.AddComponent<BattleMenu>();
            pool.Preload(pooledMenu, 1);
            hero.canUseItems = true;
            ItemDescriptor potion = potionCarried ? Carried("Potion", "PotionUse") : null;
            Carried("Ether", "EtherUse");
            BattleMenuTrigger.menuMode = BattleMenuTrigger.kWorldMode;
            BattleMenu shown = BattleMenuTrigger.GetMenu();
            shown.Open(hero);
            shown.ShowItemsOnly();
            Step(12);
            var lesson = Make("Item Lesson").AddComponent<ItemLessonBattleEvent>();
            BattleMenuTrigger.SetMenuClosable(false);
            try
            {
                lesson.OnItemPageShown();
                Dictionary<string, bool> lit = shown.GetButtons().ToDictionary(b => b.GetAction().ActionName,
                                                                               b => b.uiItem.enabled);
                if (potionCarried)
                {
                    Assert.IsTrue(lit["PotionUse"], "the potion's button stays lit");
                    Assert.IsFalse(lit["EtherUse"]);
                    Assert.IsFalse(BattleMenuTrigger.menuClosable);
                    lesson.OnLessonChoiceMade(hero, potion);
                }
                Assert.IsTrue(BattleMenuTrigger.menuClosable);
                Assert.IsTrue(lesson.lessonDone);
            }
            finally
            {
                BattleMenuTrigger.ResetShared();
                BattleMenuTrigger.ClearStaticEvents();
                BattleMenuTrigger.SetMenuClosable(true);
            }
        }
    }
}

using System.Collections.Generic;
using System.Reflection;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using Persistence;
using SpriteToolkit;
using World;

namespace NorvoTests
{
    public class BadgeScreenTests : ScreenFixture
    {
        // A cell 50.3 wide: with the margin of 22 a column is 72.3.
        const float kCellBoundsWidth = 50.3f;
        const float kColumn = kCellBoundsWidth + 22f;
        ItemTable table;
        List<Badge> badges;
        ExplorationManager party;

        // A catalogue of this many badges, none owned; the badge screen unlocked and the party loaded.
        void MakeCatalogue(int count)
        {
            GameObject level = Make("Level");
            level.AddComponent<LevelLayout>();
            party = level.AddComponent<ExplorationManager>();
            party.ready = true;
            table = Keep(ScriptableObject.CreateInstance<ItemTable>());
            badges = new List<Badge>();
            for (int i = 0; i < count; ++i)
            {
                Badge badge = MakeItem<Badge>("Badge " + i, 100 + i);
                badge.title = "badge_" + i;
                badge.SetCatalogueIndex(i);
                badges.Add(badge);
                table.items.Add(badge);
                table.ids.Add(badge.id);
            }
            table.badgeCount = count;
            SaveUtility.SetInt(BadgeMenu.kProgressKey, 1, false);
        }

        BadgeMenu MakeMenu(float visibleColumns, bool withScrollbar = false)
        {
            GameObject root = Make("Badge Menu");
            root.SetActive(false);
            BadgeMenu menu = root.AddComponent<BadgeMenu>();
            GameObject area = Make("Scroll Area", root.transform);
            menu.scrollArea = area.AddComponent<sp2dUIScrollableArea>();
            menu.scrollArea.axis = sp2dUIScrollableArea.ScrollAxis.X;
            menu.scrollArea.contentRoot = Make("Content", area.transform);
            menu.scrollArea.VisibleLength = visibleColumns * kColumn;
            if (withScrollbar)
            {
                // As on the badge screen: a sideways bar beside the area, hidden until the area shows it.
                GameObject held = Make("Scrollbar", root.transform);
                held.SetActive(false);
                sp2dUIScrollbar bar = held.AddComponent<sp2dUIScrollbar>();
                bar.axis = sp2dUIScrollbar.ScrollAxis.X;
                bar.trackLength = 300;
                bar.thumbLength = 60;
                bar.thumbTransform = Make("Thumb", held.transform).transform;
                bar.upButton = MakeButton("Right Arrow", held.transform);
                bar.downButton = MakeButton("Left Arrow", held.transform);
                menu.scrollArea.scrollbar = bar;
            }
            GameObject cell = Make("Cell", root.transform);
            menu.cellPrefab = cell.AddComponent<sp2dUIFrame>();
            menu.cellPrefab.boundsMin = new Vector3(0, -40, 0);
            menu.cellPrefab.boundsMax = new Vector3(kCellBoundsWidth, 0, 0);
            cell.AddComponent<sp2dUIItem>();
            BadgeCell template = cell.AddComponent<BadgeCell>();
            template.icon = MakeSprite("Cell Icon", "badge");
            template.icon.transform.SetParent(cell.transform, false);
            menu.infoPanel = Make("Info", root.transform).AddComponent<BadgeInfoPanel>();
            root.SetActive(true);
            Frames.Run(1, kFrame);
            return menu;
        }

        [Test]
        public void WithoutOwnedBadgesEveryCellIsEmptyAndTheViewStartsAtPlaceZero()
        {
            MakeCatalogue(7);
            BadgeMenu menu = MakeMenu(3);
            Assert.AreEqual(7, menu.GetPlaceCount());
            Assert.IsNotEmpty(menu.GetActiveCells());
            foreach (BadgeCell cell in menu.GetActiveCells())
                Assert.IsNull(cell.GetBadge());
            Assert.AreEqual(0f, menu.scrollArea.Value);
            Assert.AreEqual(0f, menu.scrollArea.contentRoot.transform.localPosition.x);
        }

        [Test]
        public void SevenPlacesInThreeColumnsMakeEightCellsAndFourColumnsOfContent()
        {
            MakeCatalogue(7);
            BadgeMenu menu = MakeMenu(3);
            Assert.AreEqual(kColumn, menu.cellWidth, 1e-4f);
            Assert.AreEqual(8, menu.cellCount);
            Assert.AreEqual(Mathf.Ceil(4 * kColumn) - 11f, menu.scrollArea.ContentLength, 1e-4f);
            Assert.AreEqual(7, menu.GetActiveCells().Count, "one cell a place while they all fit in the cells");
            Assert.AreEqual(new Vector3(3 * kColumn, 0, 0), menu.GetActiveCells()[6].transform.localPosition);
            Assert.AreEqual(new Vector3(0, -46, 0), menu.GetActiveCells()[1].transform.localPosition);
        }

        [Test]
        public void OwnedBadgesFillTheirPlacesAndSelectingOneShowsItAndMarksItSeen()
        {
            MakeCatalogue(7);
            InventoryState.GetDefault().AddItem(badges[4], false);
            BadgeMenu menu = MakeMenu(3);
            BadgeCell cell = menu.GetActiveCells().Find(c => c.GetBadge() == badges[4]);
            Assert.IsNotNull(cell);
            var selected = new List<Badge>();
            menu.BadgeSelected += selected.Add;
            Tap(cell.GetComponent<sp2dUIItem>());
            Assert.AreSame(badges[4], menu.GetSelectedBadge());
            Assert.AreSame(badges[4], menu.infoPanel.GetBadge());
            Assert.IsTrue(menu.infoPanel.gameObject.activeSelf);
            Assert.IsTrue(InventoryState.GetDefault().IsItemSeen(badges[4]));
            Tap(cell.GetComponent<sp2dUIItem>());
            Assert.IsNull(menu.GetSelectedBadge(), "a second tap lets go");
            Assert.IsFalse(menu.infoPanel.gameObject.activeSelf);
            CollectionAssert.AreEqual(new Badge[] { badges[4], null }, selected);
        }

        [Test]
        public void TheScrollbarStaysHiddenWhileThePlacesFit()
        {
            MakeCatalogue(2);
            BadgeMenu menu = MakeMenu(3, true);
            Assert.IsFalse(menu.scrollArea.scrollbar.gameObject.activeSelf, "one column fits in three");
        }

        [Test]
        public void TheScrollbarShowsWhileThePlacesPassTheViewAndItsArrowsStepTheGrid()
        {
            MakeCatalogue(30);
            BadgeMenu menu = MakeMenu(3, true);
            sp2dUIScrollbar bar = menu.scrollArea.scrollbar;
            Assert.IsTrue(bar.gameObject.activeSelf, "fifteen columns pass three");
            Assert.AreEqual(0, menu.firstShown);

            // Fifteen columns of 72.3 less the trim make 1074 of content, 216.9 in view: a step of a tenth
            // moves the grid 85.7 along, past its first column.
            Tap(bar.upButton);
            Assert.AreEqual(0.1f, menu.scrollArea.Value, 1e-4f, "the right arrow steps towards the last places");
            Assert.AreEqual(0.1f, bar.Value, 1e-4f);
            Assert.AreEqual(2, menu.firstShown, "the cells moved on by a column");
            Assert.AreEqual(24f, bar.thumbTransform.localPosition.x, 1e-3f, "a tenth of the thumb's 240 of travel");
            Tap(bar.downButton);
            Assert.AreEqual(0f, menu.scrollArea.Value, 1e-4f);
            Assert.AreEqual(0, menu.firstShown);

            // A swipe or a rebuild moves the area; the bar follows without scrolling it again.
            menu.scrollArea.Value = 1f;
            Assert.AreEqual(1f, bar.Value, 1e-4f);
            Assert.AreEqual(240f, bar.thumbTransform.localPosition.x, 1e-3f);
        }

        [Test]
        public void ScrollingRecyclesTheCellsOntoThePlacesInView()
        {
            MakeCatalogue(30);
            InventoryState.GetDefault().AddItem(badges[29], false);
            BadgeMenu menu = MakeMenu(3);
            List<BadgeCell> active = menu.GetActiveCells();
            Assert.AreEqual(8, menu.cellCount);
            Assert.LessOrEqual(active.Count, menu.cellCount);
            Assert.AreEqual(1f, menu.scrollArea.Value, 1e-4f, "scrolled to the first owned badge, the last place");
            Assert.AreEqual(29, menu.firstShown + active.Count - 1, "the last place is in view");
            Assert.AreSame(badges[29], active[active.Count - 1].GetBadge());
            Assert.AreEqual(BadgeMenu.PlacePosition(29, menu.cellWidth),
                            active[active.Count - 1].transform.localPosition);

            menu.scrollArea.Value = 0f;
            active = menu.GetActiveCells();
            Assert.AreEqual(0, menu.firstShown);
            Assert.LessOrEqual(active.Count, menu.cellCount);
            for (int i = 0; i < active.Count; ++i)
            {
                Assert.IsNull(active[i].GetBadge());
                Assert.AreEqual(BadgeMenu.PlacePosition(i, menu.cellWidth), active[i].transform.localPosition);
            }
            Assert.AreEqual(menu.cellCount, active.Count + menu.freeCells.Count, "no cell made or lost");
        }

        [TestCase(true, true)]
        [TestCase(false, false)]
        public void ALockedBadgeScreenOrAPartyNotYetLoadedHidesTheGrid(bool locked, bool partyReady)
        {
            MakeCatalogue(3);
            if (locked)
                SaveUtility.SetInt(BadgeMenu.kProgressKey, 0, false);
            party.ready = partyReady;
            BadgeMenu menu = MakeMenu(3);
            Assert.IsFalse(menu.scrollArea.gameObject.activeSelf);
            Assert.AreEqual(0, menu.GetPlaceCount());
        }

        // A member with two badge slots and an attack of 10, on a panel beside the menu.
        CharacterBadgePanel MakePanel(BadgeMenu menu, out PlayerCharacter member)
        {
            GameObject memberObject = Make("Sage");
            memberObject.SetActive(false);
            member = memberObject.AddComponent<PlayerCharacter>();
            member.character = Character.Sage;
            member.combatant = memberObject.AddComponent<BattleCharacter>();
            member.combatant.stats = memberObject.AddComponent<CharacterStats>();
            member.extraComponent = memberObject.AddComponent<CharacterBadges>();
            member.extraComponent.slotCount = 2;
            member.extraComponent.ResetSlots();
            memberObject.SetActive(true);
            member.combatant.stats.values.attack = 10;

            GameObject root = Make("Character Panel");
            root.SetActive(false);
            CharacterBadgePanel panel = root.AddComponent<CharacterBadgePanel>();
            panel.menu = menu;
            panel.attackText = Make("Attack", root.transform).AddComponent<sp2dTextMesh>();
            panel.attackArrow =
                MakeSprite("Attack Arrow", CharacterBadgePanel.kUpArrow, CharacterBadgePanel.kDownArrow);
            foreach (string name in new[] { "A", "B" })
            {
                GameObject slotObject = Make("Slot " + name, root.transform);
                BadgeSlot slot = slotObject.AddComponent<BadgeSlot>();
                slot.item = slotObject.AddComponent<sp2dUIItem>();
                slot.iconObject = Make("Icon " + name, slotObject.transform);
                if (name == "A")
                    panel.slotA = slot;
                else
                    panel.slotB = slot;
            }
            root.SetActive(true);
            panel.SetCharacter(member);
            return panel;
        }

        [TestCase(1.04f, "11", CharacterBadgePanel.kUpArrow)]
        [TestCase(0.96f, "09", CharacterBadgePanel.kDownArrow)]
        [TestCase(1.0f, "10", null)]
        public void AChangedStatNeverShowsAsItsBase(float multiplier, string shown, string arrow)
        {
            MakeCatalogue(1);
            PlayerCharacter member;
            CharacterBadgePanel panel = MakePanel(MakeMenu(3), out member);
            member.combatant.stats.SetAttackMultiplier(multiplier);
            member.combatant.stats.RaiseStatsChanged();
            Assert.AreEqual(shown, panel.attackText.GetText());
            Assert.AreEqual(arrow != null, panel.attackArrow.gameObject.activeSelf);
            if (arrow != null)
                Assert.AreEqual(panel.attackArrow.GetCollection().GetSpriteIdByName(arrow, -1),
                                panel.attackArrow.GetSpriteId());
        }

        // The level being played names the opponents: chapter 2 plays against blue ones.
        [TestCase(2, "11", "10")]
        [TestCase(3, "10", "10")]
        [TestCase(0, "10", "10")]
        public void StatsShowTheFactorAgainstTheCurrentOpponent(int chapter, string played, string notPlayed)
        {
            MakeCatalogue(1);
            PlayerCharacter member;
            CharacterBadgePanel panel = MakePanel(MakeMenu(3), out member);
            member.combatant.stats.AddAttackFactorVs(CharacterColor.Blue, 0.04f);
            member.combatant.stats.RaiseStatsChanged();
            Assert.AreEqual(notPlayed, panel.attackText.GetText(), "no level played: no opponent");
            Level level = Keep(ScriptableObject.CreateInstance<Level>());
            level.levelKey = GameProgress.kFirstLevelId;
            level.chapter = (LevelChapter)chapter;
            GameProgress.GetInstance().SetCurrentLevel(level);
            member.combatant.stats.RaiseStatsChanged();
            Assert.AreEqual(played, panel.attackText.GetText());
            Assert.AreEqual(played != notPlayed, panel.attackArrow.gameObject.activeSelf);
        }

        static void Press(BadgeSlot slot)
        {
            slot.item.Press(new sp2dUITouch());
            slot.item.Release();
        }

        [Test]
        public void ASelectedBadgeGoesIntoAnEmptySlotAndAWornOneTappedTwiceComesOff()
        {
            MakeCatalogue(3);
            InventoryState.GetDefault().AddItem(badges[0], false);
            InventoryState.GetDefault().AddItem(badges[1], false);
            BadgeMenu menu = MakeMenu(3);
            PlayerCharacter member;
            CharacterBadgePanel panel = MakePanel(menu, out member);

            Tap(menu.GetActiveCells()[0].GetComponent<sp2dUIItem>());
            Assert.IsTrue(panel.slotA.GetHighlight() && panel.slotB.GetHighlight(), "empty slots light up");
            Press(panel.slotA);
            Assert.AreSame(badges[0], member.extraComponent.GetBadge(0));
            Assert.IsTrue(badges[0].IsFlagged());
            Assert.AreSame(badges[0], panel.slotA.GetBadge());
            Assert.IsNull(menu.GetSelectedBadge());

            Tap(menu.GetActiveCells()[1].GetComponent<sp2dUIItem>());
            Press(panel.slotB);
            Press(panel.slotA);
            Assert.AreSame(badges[0], panel.GetSelectedSlotBadge(), "one tap selects");
            Press(panel.slotB);
            Assert.AreSame(badges[1], panel.GetSelectedSlotBadge(), "a tap on the other worn badge selects it");
            Press(panel.slotA);
            Press(panel.slotA);
            Assert.IsNull(member.extraComponent.GetBadge(0), "the second tap takes it off");
            Assert.IsFalse(badges[0].IsFlagged());
            Assert.IsNull(panel.slotA.GetBadge());
            Assert.AreSame(badges[1], member.extraComponent.GetBadge(1));
        }

        [Test]
        public void DuringABattleSlotPressesDoNothing()
        {
            MakeCatalogue(1);
            InventoryState.GetDefault().AddItem(badges[0], false);
            BadgeMenu menu = MakeMenu(3);
            PlayerCharacter member;
            CharacterBadgePanel panel = MakePanel(menu, out member);
            Tap(menu.GetActiveCells()[0].GetComponent<sp2dUIItem>());
            BattleController controller = Make("Battle").AddComponent<BattleController>();
            typeof(BattleController)
                .GetField("inBattle", BindingFlags.NonPublic | BindingFlags.Instance)
                .SetValue(controller, true);
            Press(panel.slotA);
            Assert.IsNull(member.extraComponent.GetBadge(0));
            Assert.IsFalse(badges[0].IsFlagged());
        }

        public enum Opening
        {
            InTheRoom,
            InABattle,
            UnderThePause
        }

        // The HUD's badge button opens the world menu through the screen layers: in a room it opens and
        // holds the room's input until it closes; in a battle or under the pause menu it stays shut.
        [TestCase(Opening.InTheRoom, true)]
        [TestCase(Opening.InABattle, false)]
        [TestCase(Opening.UnderThePause, false)]
        public void TheBadgeButtonOpensTheWorldMenuOnlyInARoom(Opening when, bool opens)
        {
            MakeCatalogue(1);
            GameObject menuObject = Make("World Menu");
            menuObject.SetActive(false);
            WorldMenu menu = menuObject.AddComponent<WorldMenu>();
            ScreenLayers layers = Make("Screen Layers").AddComponent<ScreenLayers>();
            layers.worldMenu = menu;
            if (when == Opening.InABattle)
            {
                BattleController controller = Make("Battle").AddComponent<BattleController>();
                typeof(BattleController)
                    .GetField("inBattle", BindingFlags.NonPublic | BindingFlags.Instance)
                    .SetValue(controller, true);
            }
            if (when == Opening.UnderThePause)
                PauseState.GetInstance().Pause();
            try
            {
                layers.gameObject.SendMessage("OpenWorldMenu", null, SendMessageOptions.RequireReceiver);
                Assert.AreEqual(opens, menuObject.activeSelf);
                Assert.AreEqual(opens ? 1 : 0, party.GetBlockCount(menu), "the room is held while the menu is open");
                menu.Close();
                Assert.AreEqual(0, party.GetBlockCount(menu), "closing lets the room go");
            }
            finally
            {
                if (when == Opening.UnderThePause)
                    PauseState.GetInstance().Resume();
            }
        }

        // A battle that starts while the menu is open (an encounter walks in) closes it and lets the room go;
        // the battle's own bar and menus take the screen.
        [Test]
        public void ABattleStartingClosesTheOpenWorldMenu()
        {
            MakeCatalogue(1);
            GameObject menuObject = Make("World Menu");
            menuObject.SetActive(false);
            WorldMenu menu = menuObject.AddComponent<WorldMenu>();
            BattleController controller = Make("Battle").AddComponent<BattleController>();
            Assert.IsTrue(menu.Open());
            try
            {
                controller.StartBattle(new List<PlayerCharacter>(), null, null, null, false);
                controller.StartCoroutine(controller.RunBattle());
                Assert.IsTrue(controller.InBattle);
                Assert.IsFalse(menuObject.activeSelf, "the battle's start closed the menu");
                Assert.AreEqual(0, party.GetBlockCount(menu));
            }
            finally
            {
                BattleMenuTrigger.menuMode = BattleMenuTrigger.kWorldMode;
                RoomArrivalTrigger.WorldBusy = false;
            }
        }
    }
}

using System.Collections;
using System.Collections.Generic;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using Persistence;
using SpriteToolkit;
using World;

namespace NorvoTests
{
    // The badge tutorial over a world menu of two buttons, the badge grid with one badge, the character
    // panels of the two members after the leader (only the first may wear the badge) and a close button.
    [TestFixture]
    public class BadgeTutorialEventTests : LeaderFixture
    {
        WorldMenu menu;
        TutorialHighlighter overlay;
        Badge badge;
        BadgeCell cell;
        BattleCharacter wearer, other;
        BadgeTutorialEvent tutorial;
        IEnumerator run;
        bool running;

        [SetUp]
        public void MakeTheMenu()
        {
            MakeLevel();
            Prefab<OverlayEffect>(EffectsPresenter.kEffectAPrefab);
            ScreenLayers layers = Make("Layers").AddComponent<ScreenLayers>();
            layers.badgeTarget = Sprite(Make("Badge spot"));
            layers.badgeTarget.transform.position = new Vector3(-400f, 280f, 0f);
            badge = MakeItem<Badge>("Star badge", 30);
            badge.kind = 2;
            wearer = MakeMember("Sage");
            wearer.GetComponent<PlayerCharacter>().acceptedBadgeKinds.Add(2);
            other = MakeMember("Warden");
            foreach (BattleCharacter member in new[] { wearer, other })
            {
                member.gameObject.AddComponent<CharacterBadges>().ResetSlots();
                manager.party.Add(member.GetComponent<PlayerCharacter>());
            }

            GameObject menuObject = Make("World menu");
            menuObject.SetActive(false);
            menu = menuObject.AddComponent<WorldMenu>();
            for (int i = 0; i < 2; i++)
                menu.buttons.Add(Make("Button " + i, menuObject.transform).AddComponent<sp2dUIItem>());
            menu.closeButton = Make("Close", menuObject.transform).AddComponent<sp2dUIItem>();
            menu.badgePanel = Make("Badges", menuObject.transform).AddComponent<BadgeMenu>();
            menu.badgePanel.background = Sprite(Make("Background", menu.badgePanel.transform));
            menu.badgePanel.infoPanel = Make("Info", menu.badgePanel.transform).AddComponent<BadgeInfoPanel>();
            GameObject cellObject = Make("Cell", menu.badgePanel.transform);
            cell = cellObject.AddComponent<BadgeCell>();
            cell.input = cellObject.AddComponent<sp2dUIItem>();
            cell.badge = badge;
            menu.badgePanel.activeCells.Add(cell);
            menu.partyList = Make("Members", menuObject.transform).AddComponent<PartyBadgePanels>();
            for (int i = 0; i < 2; i++)
            {
                GameObject panelObject = Make("Panel " + i, menu.partyList.transform);
                CharacterBadgePanel panel = panelObject.AddComponent<CharacterBadgePanel>();
                panel.portrait = Sprite(Make("Portrait", panelObject.transform));
                panel.slotA = Make("Slot A", panelObject.transform).AddComponent<BadgeSlot>();
                panel.slotA.item = panel.slotA.gameObject.AddComponent<sp2dUIItem>();
                menu.partyList.panels.Add(panel);
            }
            layers.worldMenu = menu;

            GameObject overlayObject = Make("Overlay");
            overlay = overlayObject.AddComponent<TutorialHighlighter>();
            overlay.templateMask = Make("Mask", overlayObject.transform).AddComponent<sp2dUIMask>();
            overlay.freeMasks.Add(overlay.templateMask);

            tutorial = Make("Tutorial").AddComponent<BadgeTutorialEvent>();
            tutorial.Prepare();
            run = tutorial.Run();
            running = run.MoveNext();
        }

        [TearDown]
        public void LetGo() { DeviceInput.Key(323, false); }

        void Advance(int count)
        {
            for (int i = 0; i < count && running; i++)
            {
                Step(1);
                running = run.MoveNext();
            }
        }

        void Touch()
        {
            DeviceInput.Key(323, true);
            Advance(1);
            DeviceInput.Key(323, false);
            Advance(1);
        }

        static OverlayEffect Arrow()
        {
            foreach (OverlayEffect shown in NorvoEngine.Object.FindObjectsOfType<OverlayEffect>())
                if (shown.gameObject.activeInHierarchy)
                    return shown;
            return null;
        }

        [Test]
        public void ItSavesItsKeyAndWaitsWithItsArrowOnTheBadgeSpotForAsLongAsTheMenuStaysClosed()
        {
            Advance(60);
            Assert.IsTrue(running);
            Assert.AreEqual(1, SaveUtility.GetInt(BadgeMenu.kProgressKey, 0), "saved before the player did anything");
            OverlayEffect arrow = Arrow();
            Assert.IsNotNull(arrow);
            Assert.AreEqual(-394f, arrow.transform.position.x, 1e-3f);
            Assert.AreEqual(210f, arrow.transform.position.y, 1e-3f);

            menu.gameObject.SetActive(true);
            Advance(2); // the pool takes the arrow back on its next pass
            Assert.IsFalse(arrow.gameObject.activeInHierarchy, "the arrow goes once the menu is open");
            Assert.IsFalse(menu.buttons[0].enabled || cell.input.enabled);
            Assert.IsFalse(menu.partyList.panels[0].slotA.item.enabled);
        }

        [Test]
        public void OnlyAMemberWhoMayWearTheBadgeIsOfferedAndItsNewBadgeEndsTheWait()
        {
            menu.gameObject.SetActive(true);
            Advance(12); // past the half second after the lock
            Touch();
            Assert.IsTrue(cell.input.enabled, "only the badge's entry can be tapped");
            menu.badgePanel.OnCellClicked(cell.input as sp2dUIItem);
            Advance(1);
            Assert.AreSame(badge, tutorial.chosenBadge);
            Assert.IsFalse(cell.input.enabled, "locked again once chosen");
            Touch();
            CharacterBadgePanel offered = menu.partyList.panels[0], refused = menu.partyList.panels[1];
            Assert.AreEqual(1, overlay.placedMasks.Count, "one pointer");
            Assert.AreEqual(offered.portrait.transform.position.x, overlay.placedMasks[0].transform.position.x);
            Assert.IsTrue(offered.slotA.item.enabled);
            Assert.IsFalse(refused.slotA.item.enabled);

            other.GetComponent<CharacterBadges>().Equip(0, badge);
            Advance(5);
            Assert.IsFalse(tutorial.badgeWorn, "not a member the tutorial offered");
            wearer.GetComponent<CharacterBadges>().Equip(0, badge);
            Advance(1);
            Assert.IsTrue(tutorial.badgeWorn);
            Assert.IsFalse(offered.slotA.item.enabled, "the list is locked again");

            Advance(45); // the two seconds after the badge is worn
            Touch();
            Assert.IsTrue(menu.closeButton.enabled);
            menu.closeButton.EmulateClick();
            Advance(2);
            Assert.IsFalse(running);
            Assert.IsFalse(menu.gameObject.activeSelf, "the close button closed the menu");
            Assert.IsTrue(menu.buttons[0].enabled && cell.input.enabled && refused.slotA.item.enabled, "unlocked");
            Assert.IsFalse(overlay.gameObject.activeSelf);
        }
    }
}

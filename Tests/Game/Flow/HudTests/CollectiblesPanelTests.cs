using Flow;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;
using World;

namespace NorvoTests
{
    [TestFixture]
    public class CollectiblesPanelTests : HudFixture
    {
        CollectiblesPanel MakePanel(int slots = 2)
        {
            GameObject root = Make("Collectibles");
            root.SetActive(false);
            CollectiblesPanel panel = root.AddComponent<CollectiblesPanel>();
            panel.countText = MakeText("Count", root.transform);
            panel.countText.transform.localPosition = new Vector3(100, 0, 0);
            panel.icon = MakeSprite<sp2dSprite>("Icon", root.transform);
            for (int i = 0; i < slots; ++i)
            {
                panel.itemIcons.Add(MakeSprite<sp2dSprite>("Item " + i, root.transform));
                panel.itemCounts.Add(MakeText("Item count " + i, root.transform));
            }
            root.SetActive(true);
            return panel;
        }

        [Test]
        public void TwoChangesHalfASecondApartKeepThePanelUntilASecondAfterTheSecond()
        {
            CollectiblesPanel panel = MakePanel();
            Inventory().SetCurrency(3, false);
            Assert.IsTrue(panel.IsShown());
            Wait(0.5f);
            Inventory().SetCurrency(4, false);
            Wait(0.95f);
            Assert.IsTrue(panel.IsShown());
            Wait(0.1f);
            Assert.IsFalse(panel.IsShown());
            Assert.AreEqual(4, panel.GetCount());
        }

        [Test]
        public void WithoutAutoHideThePanelStaysUntilHidden()
        {
            CollectiblesPanel panel = MakePanel();
            panel.SetAutoHide(0);
            Inventory().SetCurrency(1, false);
            Wait(3f);
            Assert.IsTrue(panel.IsShown());
            panel.Hide();
            Assert.IsFalse(panel.IsShown());
        }

        [Test]
        public void AFullPurseShowsYellowAndTheIconSitsLeftOfTheNumber()
        {
            CollectiblesPanel panel = MakePanel();
            Inventory().SetCurrencyCap(12, false);
            Inventory().SetCurrency(12, false);
            Assert.AreEqual(CollectiblesPanel.kFullColour, panel.countText.GetColor());
            Assert.AreEqual("12", panel.countText.GetText());
            Assert.AreEqual(new Vector3(100 - 20 - 12, 4, 0), panel.icon.transform.localPosition, "two glyphs of 10");
            Inventory().SetCurrency(11, false);
            Assert.AreEqual(Color.white, panel.countText.GetColor());
        }

        [Test]
        public void HeldKeyKindsFillTheSlotsInOrderAndTheRestAreHidden()
        {
            CollectiblesPanel panel = MakePanel(3);
            Inventory().AddKeys(KeyType.Gold, 1, false);
            Inventory().AddKeys(KeyType.Silver, 2, false);
            Assert.IsTrue(panel.itemIcons[0].gameObject.activeSelf);
            Assert.AreEqual(collection.GetSpriteIdByName("key_silver", -1), panel.itemIcons[0].GetSpriteId());
            Assert.AreEqual("2", panel.itemCounts[0].GetText());
            Assert.AreEqual(collection.GetSpriteIdByName("key_gold", -1), panel.itemIcons[1].GetSpriteId());
            Assert.IsFalse(panel.itemIcons[2].gameObject.activeSelf);
            Assert.IsFalse(panel.itemCounts[2].gameObject.activeSelf);
        }
    }
}

using System.Collections.Generic;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;
using World;

namespace NorvoTests
{
    public class WidgetTests : ScreenFixture
    {
        TestLanguages languages;

        [SetUp]
        public void ItemTexts()
        {
            languages = new TestLanguages(ItemInfoPanel.kItemTable);
            languages.Table("EN", ItemInfoPanel.kItemTable, "potion_name", "Healing Potion", "potion_text", "Heals 20 HP.");
            languages.Install();
            Language.SwitchLanguage(LanguageCode.EN);
        }

        [TearDown]
        public void RestoreLanguages() { TestLanguages.Restore(); }

        Item MakeNamedItem(string title, string nameKey, string descriptionKey = "", string description = "")
        {
            Item item = MakeItem<Item>(title, 1);
            item.title = title;
            item.textA = nameKey;
            item.descriptionKey = descriptionKey;
            item.textB = description;
            return item;
        }

        ItemEntry MakeEntry()
        {
            GameObject holder = Make("Entry");
            holder.SetActive(false);
            ItemEntry entry = holder.AddComponent<ItemEntry>();
            entry.nameText = Make("Name", holder.transform).AddComponent<sp2dTextMesh>();
            entry.nameText.transform.localPosition = new Vector3(10, 20, 0);
            entry.countText = Make("Count", holder.transform).AddComponent<sp2dTextMesh>();
            entry.countText.transform.localPosition = new Vector3(40, 8, 0);
            holder.SetActive(true);
            return entry;
        }

        [Test]
        public void AnEntryOfOneHidesTheCountAndMovesTheNameIntoItsPlace()
        {
            ItemEntry entry = MakeEntry();
            entry.Show(MakeNamedItem("Ether", ""), 1, true);
            Assert.AreEqual("ETHER", entry.nameText.GetText(), "no name key: the stored name in capitals");
            Assert.IsFalse(entry.countText.gameObject.activeSelf);
            Assert.AreEqual(new Vector3(40, 13, 0), entry.nameText.transform.localPosition);

            entry.Show(MakeNamedItem("Potion", "potion_name"), 2, true);
            Assert.AreEqual("HEALING POTION", entry.nameText.GetText());
            Assert.IsTrue(entry.countText.gameObject.activeSelf);
            Assert.AreEqual(GameTexts.MultiplierMark + "2", entry.countText.GetText());
            Assert.AreEqual(new Vector3(10, 20, 0), entry.nameText.transform.localPosition, "back where it started");

            entry.Show(MakeNamedItem("Potion", "potion_name"), 2, false);
            Assert.IsFalse(entry.nameText.gameObject.activeSelf);
        }

        [Test]
        public void TheInfoPanelShowsLocalisedTextsAsReturnedAndLightsTheItemsCharacters()
        {
            GameObject holder = Make("Info");
            ItemInfoPanel panel = holder.AddComponent<ItemInfoPanel>();
            panel.titleText = Make("Title", holder.transform).AddComponent<sp2dTextMesh>();
            panel.descriptionText = Make("Text", holder.transform).AddComponent<sp2dTextMesh>();
            for (int i = 0; i < 3; ++i)
                panel.characterMarks[i] = MakeSprite("Mark " + i, "mark");
            Item potion = MakeNamedItem("Potion", "potion_name", "potion_text");
            potion.textC = "13";

            panel.Show(potion);
            Assert.AreEqual("Healing Potion", panel.titleText.GetText());
            Assert.AreEqual("Heals 20 HP.", panel.descriptionText.GetText());
            CollectionAssert.AreEqual(new[] { Color.white, Color.black, Color.white },
                                      System.Array.ConvertAll(panel.characterMarks, m => m.GetColor()));

            panel.Show(MakeNamedItem("Ether", "", "", "Restores points."));
            Assert.AreEqual("ETHER", panel.titleText.GetText());
            Assert.AreEqual("Restores points.", panel.descriptionText.GetText());

            panel.Show(null);
            Assert.IsFalse(holder.activeSelf);
        }

        [TestCase("", false)]
        [TestCase("missing", false)]
        [TestCase("poison", true)]
        public void AStatusIconIsShownOnlyForASpriteTheCollectionHas(string iconName, bool shown)
        {
            GameObject holder = Make("Icon");
            StatusEffectIcon icon = holder.AddComponent<StatusEffectIcon>();
            icon.icon = MakeSprite("Sprite", "blank", "poison");
            StatusEffect effect = Make("Effect").AddComponent<StatusEffect>();
            effect.iconName = iconName;
            icon.SetEffect(effect);
            Assert.AreEqual(shown, icon.icon.gameObject.activeSelf);
            icon.SetEffect(null);
            Assert.AreEqual(shown, icon.icon.gameObject.activeSelf, "letting go keeps the picture for the exit");
            Assert.IsNull(icon.effect);
        }

        GaugeBar MakeBar(string name, float width)
        {
            GameObject holder = Make(name);
            GaugeBar bar = holder.AddComponent<GaugeBar>();
            bar.sprite = Make(name + " sprite", holder.transform).AddComponent<sp2dNineSliceSprite>();
            bar.sprite.SetDimensions(new Vector2(width, 8));
            return bar;
        }

        [Test]
        public void AnExperienceBarFillsByTheLevelProgressAndShowsNoFillAtTheLastLevel()
        {
            var table = Keep(ScriptableObject.CreateInstance<LevelTable>());
            table.levels = new List<LevelData> { new LevelData { level = 1, xpStart = 0, xpEnd = 100 },
                                                 new LevelData { level = 2, xpStart = 100, xpEnd = 300 } };
            CharacterLevel level = Make("Hero").AddComponent<CharacterLevel>();
            level.table = table;
            level.currentLevel = table.levels[0];
            level.progress.xp = 25;

            GameObject holder = Make("XP");
            holder.SetActive(false);
            XPBar bar = holder.AddComponent<XPBar>();
            bar.backgroundBar = MakeBar("Background", 80);
            bar.fillBar = MakeBar("Fill", 80);
            holder.SetActive(true);
            bar.Target = level;
            Assert.AreEqual(20f, bar.fillBar.Width, 1e-4f);

            level.currentLevel = table.levels[1];
            level.progress.xp = 200;
            level.RaiseProgressChanged();
            Assert.IsFalse(bar.fillBar.gameObject.activeSelf, "the last level shows no fill");
            bar.Width = 60;
            Assert.AreEqual(60f, bar.backgroundBar.Width, 1e-4f);
            Assert.IsFalse(bar.fillBar.gameObject.activeSelf, "only the background changes");
        }

        [Test]
        public void ABarBelowItsMinimumWidthIsSqueezedInstead()
        {
            GaugeBar bar = MakeBar("Bar", 50);
            bar.minWidth = 10;
            bar.SetValue(5);
            Assert.AreEqual(10f, bar.sprite.Dimensions.x);
            Assert.AreEqual(0.5f, bar.sprite.transform.localScale.x, 1e-6f);
            Assert.AreEqual(5f, bar.Width, 1e-5f);
        }

        [Test]
        public void ABarBackAboveItsMinimumIsUnscaledAndTheSameValueTouchesNothing()
        {
            GaugeBar bar = MakeBar("Bar", 50);
            bar.minWidth = 10;
            bar.SetValue(5);
            bar.SetValue(30);
            Assert.AreEqual(new Vector2(30, 8), bar.sprite.Dimensions);
            Assert.AreEqual(1f, bar.sprite.transform.localScale.x);
            Assert.AreEqual(30f, bar.GetValue());

            bar.sprite.SetDimensions(new Vector2(12, 8));
            bar.SetValue(30);
            Assert.AreEqual(12f, bar.sprite.Dimensions.x, "an unchanged value leaves the sprite alone");
        }

        [Test]
        public void ABarStartsFromTheWidthOfTheSpriteOnItsObject()
        {
            GameObject holder = Make("Bar");
            holder.SetActive(false);
            holder.AddComponent<sp2dNineSliceSprite>().SetDimensions(new Vector2(42, 8));
            GaugeBar bar = holder.AddComponent<GaugeBar>();
            holder.SetActive(true);
            Assert.AreSame(holder.GetComponent<sp2dNineSliceSprite>(), bar.sprite);
            Assert.AreEqual(42f, bar.GetValue());
        }

        [Test]
        public void TheBlinkerAlternatesBetweenItsTwoAlphasEveryInterval()
        {
            sp2dSprite sprite = MakeSprite("Blinking", "star");
            sprite.SetColor(new Color(0.2f, 0.4f, 0.6f, 0.3f));
            sprite.gameObject.AddComponent<AlphaBlinker>();
            var alphas = new List<float>();
            // Frames of 1/8 s: four frames make one interval exactly.
            for (int i = 0; i < 16; ++i)
            {
                Frames.Run(1, 0.125f);
                alphas.Add(sprite.GetColor().a);
            }
            var expected = new List<float>();
            for (int i = 0; i < 16; ++i)
                expected.Add(i / 4 % 2 == 0 ? 1.0f : 0.75f);
            CollectionAssert.AreEqual(expected, alphas);
            Assert.AreEqual(0.2f, sprite.GetColor().r, "the colour stays");
        }

        [Test]
        public void TheLanguageVariantPanelShowsItsFirstContentForEnglishOnly()
        {
            GameObject holder = Make("Variants");
            holder.SetActive(false);
            LanguageVariantPanel panel = holder.AddComponent<LanguageVariantPanel>();
            panel.variantA = Make("A", holder.transform);
            panel.variantB = Make("B", holder.transform);
            holder.SetActive(true);
            Frames.Run(1, kFrame);
            Assert.IsTrue(panel.variantA.activeSelf);
            Assert.IsFalse(panel.variantB.activeSelf);
            panel.Hide();
            panel.Hide();
            Wait(0.25f);
            Assert.IsFalse(holder.activeSelf);
            panel.Show();
            Assert.IsTrue(holder.activeSelf);
        }
    }
}

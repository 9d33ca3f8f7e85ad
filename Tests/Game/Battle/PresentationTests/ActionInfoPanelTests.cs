using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;

namespace NorvoTests
{
    [TestFixture]
    public class ActionInfoPanelTests : PresentationFixture
    {
        const float kTolerance = 1e-4f;
        ActionInfoPanel panel;

        [SetUp]
        public void MakePanel()
        {
            sp2dBitmapFont font = MakeFont();
            GameObject holder = Make("Panel");
            holder.SetActive(false);
            panel = holder.AddComponent<ActionInfoPanel>();
            panel.background = MakeSprite<sp2dSprite>("Bubble", MakeCollection("Panel", "Bubble"), holder.transform);
            panel.firstLine = MakeTextMesh(font, "", holder.transform);
            panel.firstLine.transform.localPosition = new Vector3(0, 20, 0);
            panel.firstLine.SetScale(new Vector3(1, 2, 1));
            panel.secondLine = MakeTextMesh(font, "", holder.transform);
            panel.secondLine.transform.localPosition = new Vector3(0, 4, 0);
            holder.SetActive(true);
        }

        // Every glyph of the test font is 10 units wide.
        [TestCase("ABCDEFGHIJKLMNO", 2f / 3f)]
        [TestCase("ABCDEFGH", 1f)]
        [TestCase("ABCDEFGHIJ", 1f)]
        public void TheFirstLineShrinksInXOnlyToItsMaximumWidth(string title, float xScale)
        {
            Ability action = MakeAction(title);
            panel.SetAction(action);
            Assert.AreEqual(title, panel.firstLine.GetText());
            Assert.AreEqual(xScale, panel.firstLine.GetScale().x, kTolerance);
            Assert.AreEqual(2f, panel.firstLine.GetScale().y, "the height stays");
            Assert.AreSame(action, panel.GetAction());

            panel.SetAction(MakeAction("ABC"));
            Assert.AreEqual(1f, panel.firstLine.GetScale().x, kTolerance, "each action starts from the base scale");
        }

        [Test]
        public void ANameKeyWinsAndAMissingNameShowsThePlaceholder()
        {
            Ability action = MakeAction("");
            action.secondTitle = "second";
            panel.SetAction(action);
            Assert.AreEqual(ActionInfoPanel.kPlaceholder, panel.firstLine.GetText());
            Assert.AreEqual("SECOND", panel.secondLine.GetText());
            action.descriptionKey = "no_such_key";
            panel.SetAction(action);
            StringAssert.AreNotEqualIgnoringCase(ActionInfoPanel.kPlaceholder, panel.firstLine.GetText());
            Assert.AreEqual(Language.GetText("no_such_key", ActionInfoPanel.kTextTable).ToUpper(), panel.firstLine.GetText());
        }

        // The game keeps an ability's text in its own table and an item's in the items' table; the battle's
        // table comes first, and a key none of them holds still shows as missing.
        [TestCase("ability_flurry", "STRIKES THREE TIMES.")]
        [TestCase("item_potion", "HEALS 20.")]
        [TestCase("stat_attack", "ATK")]
        [TestCase("both", "FROM THE BATTLE")]
        [TestCase("nowhere", "###NOWHERE###")]
        public void ANameKeyIsReadFromTheTableThatHoldsIt(string key, string shown)
        {
            var languages = new TestLanguages("Texts", ActionInfoPanel.kTextTable, "Items");
            languages.Table("EN", "Texts", "ability_flurry", "Strikes three times.", "both", "from the game");
            languages.Table("EN", ActionInfoPanel.kTextTable, "stat_attack", "Atk", "both", "from the battle");
            languages.Table("EN", "Items", "item_potion", "Heals 20.");
            languages.Install();
            try
            {
                Ability action = MakeAction("Name");
                action.descriptionKey = key;
                panel.SetAction(action);
                Assert.AreEqual(shown, panel.firstLine.GetText());
            }
            finally
            {
                TestLanguages.Restore();
            }
        }

        [Test]
        public void FlippingMovesTheTextsDownOnceAndBack()
        {
            panel.SetFlipped(false);
            Assert.AreEqual(new Vector3(0, 20, 0), panel.firstLine.transform.localPosition, "not flipped: nothing moves");
            panel.SetFlipped(true);
            panel.SetFlipped(true);
            Assert.IsTrue(panel.IsFlipped());
            Assert.AreEqual(new Vector3(0, -68, 0), panel.firstLine.transform.localPosition);
            Assert.AreEqual(new Vector3(0, -84, 0), panel.secondLine.transform.localPosition);
            Assert.AreEqual(new Vector3(1, -1, 1), panel.background.GetScale());
            panel.SetFlipped(false);
            Assert.AreEqual(new Vector3(0, 20, 0), panel.firstLine.transform.localPosition);
            Assert.AreEqual(new Vector3(1, 1, 1), panel.background.GetScale());
        }

        [Test]
        public void NoActionIsRefusedAndKeepsTheShownOne()
        {
            Ability action = MakeAction("SHOWN");
            panel.SetAction(action);
            LogCapture.Start();
            panel.SetAction(null);
            StringAssert.Contains("no action", LogCapture.Stop());
            Assert.AreSame(action, panel.GetAction());
            Assert.AreEqual("SHOWN", panel.firstLine.GetText());
        }

        // A bubble drawn 130 wide round lines of at most 100 keeps its 30 of margin round the wider line
        // (the second shows the placeholder, 30 wide) and never grows past the width it was drawn with.
        // The battle menu names the first action before it shows the panel.
        [TestCase("ABCDE", 80f)]
        [TestCase("A", 60f)]
        [TestCase("ABCDEFGHIJ", 130f)]
        [TestCase("ABCDEFGHIJKLMNO", 130f)]
        public void TheBubbleNarrowsRoundAShortName(string title, float width)
        {
            GameObject holder = Make("Framed panel");
            holder.SetActive(false);
            var framed = holder.AddComponent<ActionInfoPanel>();
            var bubble = MakeSprite<sp2dNineSliceSprite>("Bubble", MakeCollection("Panel", "Bubble"), holder.transform);
            bubble.dimensions = new Vector2(130, 20);
            ResizableFrame frame = bubble.gameObject.AddComponent<ResizableFrame>();
            framed.background = bubble;
            sp2dBitmapFont font = MakeFont();
            framed.firstLine = MakeTextMesh(font, "", holder.transform);
            framed.secondLine = MakeTextMesh(font, "", holder.transform);
            framed.SetAction(MakeAction(title));
            holder.SetActive(true);
            Step(1);
            Assert.AreEqual(new Vector2(width, 20), bubble.dimensions);
            Assert.AreEqual(width, frame.GetWidth());

            framed.SetAction(MakeAction("AB"));
            Assert.AreEqual(60f, bubble.dimensions.x);
            framed.SetAction(MakeAction("ABCDEFGHIJKL"));
            Assert.AreEqual(130f, bubble.dimensions.x, "a long name takes the bubble back to its full width");
        }
}
}

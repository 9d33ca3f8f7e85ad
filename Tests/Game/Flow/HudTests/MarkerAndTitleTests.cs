using Flow;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;
using TimelineAnimation;

namespace NorvoTests
{
    [TestFixture]
    public class MarkerAndTitleTests : HudFixture
    {
        // The default and the Arabic artwork, registered once: resource entries cannot be taken back.
        static bool s_ArtworkRegistered;

        static void RegisterArtwork()
        {
            if (s_ArtworkRegistered)
                return;
            s_ArtworkRegistered = true;
            foreach (int code in new[] { 0, 5 })
            {
                var artwork = new GameObject(code == 5 ? "Arabic Artwork" : "Plain Artwork");
                artwork.AddComponent<CompAnimationController>();
                artwork.SetActive(false);
                ResourceEntries.Add(LocalizedTitleCard.ArtworkPathFor(code).ToLower(), artwork);
            }
        }

        LocalizedTitleCard MakeCard()
        {
            RegisterArtwork();
            GameObject root = Make("Title Card");
            LocalizedTitleCard card = root.AddComponent<LocalizedTitleCard>();
            card.artworkParent = Make("Artwork Parent", root.transform).transform;
            return card;
        }

        [Test]
        public void AMarkerOnlyChangesOnANewActiveOrSpentStateAndGoesIdleOnReset()
        {
            sp2dSprite sprite = MakeSprite<sp2dSprite>("Marker");
            ThreeStateMarker marker = sprite.gameObject.AddComponent<ThreeStateMarker>();
            marker.input = sprite.gameObject.AddComponent<sp2dUIItem>();
            marker.input.enabled = false;
            int active = collection.GetSpriteIdByName(ThreeStateMarker.kActiveSprite, -1);
            int spent = collection.GetSpriteIdByName(ThreeStateMarker.kSpentSprite, -1);
            Assert.AreSame(sprite, marker.sprite, "taken from its object");

            marker.SetState(1);
            Assert.AreEqual(active, sprite.GetSpriteId());
            Assert.IsTrue(marker.input.enabled);
            sprite.SetSpriteId(0);
            marker.SetState(1);
            Assert.AreEqual(0, sprite.GetSpriteId(), "the same state again does nothing");
            marker.SetState(0);
            Assert.AreEqual(0, marker.GetState());
            Assert.AreEqual(0, sprite.GetSpriteId(), "state 0 shows nothing new");
            Assert.IsTrue(marker.input.enabled);
            marker.SetState(2);
            Assert.AreEqual(spent, sprite.GetSpriteId());
            Assert.IsFalse(marker.input.enabled);
            marker.Reset();
            Assert.AreEqual(0, marker.GetState());
        }

        [TestCase(5, LocalizedTitleCard.kDefaultArtwork + "_5")]
        [TestCase(154, LocalizedTitleCard.kDefaultArtwork + "_154")]
        [TestCase(44, LocalizedTitleCard.kDefaultArtwork)]
        [TestCase(199, LocalizedTitleCard.kDefaultArtwork)]
        public void EachOfSevenLanguagesHasItsOwnArtworkAndTheRestShareOne(int code, string path)
        {
            Assert.AreEqual(path, LocalizedTitleCard.ArtworkPathFor(code));
        }

        [Test]
        public void ALanguageSwitchInTheSettingsReplacesTheArtworkAtOnce()
        {
            var languages = new TestLanguages("Menus");
            languages.Table("EN", "Menus", "a", "a");
            languages.Table("AR", "Menus", "a", "a");
            languages.Install();
            try
            {
                LocalizedTitleCard card = MakeCard();
                GameObject root = card.gameObject;
                card.Show();
                StringAssert.StartsWith("Plain Artwork", card.artworkParent.GetChild(0).name);

                GameObject menuObject = Make("Settings");
                menuObject.SetActive(false);
                SettingsMenu menu = menuObject.AddComponent<SettingsMenu>();
                menu.offeredLanguages.Add(LanguageCode.EN);
                menu.offeredLanguages.Add(LanguageCode.AR);
                menu.languageIndex = 1;
                menu.ApplyLanguage();
                Assert.AreEqual(1, card.artworkParent.childCount);
                StringAssert.StartsWith("Arabic Artwork", card.artworkParent.GetChild(0).name);

                root.SetActive(false);
                menu.languageIndex = 0;
                menu.ApplyLanguage();
                StringAssert.StartsWith("Arabic Artwork", card.artworkParent.GetChild(0).name, "not while disabled");
            }
            finally
            {
                TestLanguages.Restore();
            }
        }

        [Test]
        public void ShowingTheTitleCardTwiceKeepsOneArtwork()
        {
            LocalizedTitleCard card = MakeCard();
            card.Show();
            Assert.AreEqual(1, card.artworkParent.childCount);
            Assert.IsTrue(card.artworkParent.GetChild(0).gameObject.activeSelf);
            Assert.IsNotNull(card.artwork);
            card.Show();
            Assert.AreEqual(1, card.artworkParent.childCount);
            Frames.Run(2, kFrame);
            Assert.AreEqual(1, card.artworkParent.childCount);
        }
    }
}

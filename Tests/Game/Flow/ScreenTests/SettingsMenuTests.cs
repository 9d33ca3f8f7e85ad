using System.Collections.Generic;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;
using World;

namespace NorvoTests
{
    public class SettingsMenuTests : ScreenFixture
    {
        TestLanguages languages;
        int languageChanges;
        ObjectPool pool;

        [SetUp]
        public void ThreeLanguages()
        {
            languages = new TestLanguages("Menus");
            foreach (string code in new[] { "EN", "FR", "AR", "JA" })
                languages.Table(code, "Menus", SettingsMenu.kResetTitleKey, "Reset " + code);
            languages.Install();
            Language.SwitchLanguage(LanguageCode.EN);
            languageChanges = 0;
            SettingsMenu.LanguageChanged += CountChange;
        }

        [TearDown]
        public void RestoreLanguages()
        {
            SettingsMenu.LanguageChanged -= CountChange;
            TestLanguages.Restore();
        }

        void CountChange() { ++languageChanges; }

        SettingsMenu MakeMenu(params LanguageCode[] offered)
        {
            GameObject holder = Make("Settings");
            holder.SetActive(false);
            SettingsMenu menu = holder.AddComponent<SettingsMenu>();
            menu.closeItem = MakeButton("Close", holder.transform);
            menu.resetItem = MakeButton("Reset", holder.transform);
            menu.effectsToggle = MakeToggle("Effects", holder.transform);
            menu.musicToggle = MakeToggle("Music", holder.transform);
            menu.languageNameText = Make("Language", holder.transform).AddComponent<sp2dTextMesh>();
            menu.offeredLanguages = new List<LanguageCode>(offered);
            holder.SetActive(true);
            Frames.Run(1, kFrame);
            return menu;
        }

        [Test]
        public void TheArrowsWrapAndEachPressAppliesItsLanguageOnce()
        {
            SettingsMenu menu = MakeMenu(LanguageCode.EN, LanguageCode.FR, LanguageCode.AR);
            Assert.AreEqual(0, menu.languageIndex);
            Assert.AreEqual("English", menu.languageNameText.GetText());
            languageChanges = 0;

            menu.PreviousLanguage();
            Assert.AreEqual(2, menu.languageIndex);
            Assert.AreEqual(LanguageCode.AR, Language.GetCurrentLanguage());
            Assert.AreEqual(1, languageChanges);

            menu.NextLanguage();
            Assert.AreEqual(0, menu.languageIndex);
            Assert.AreEqual(LanguageCode.EN, Language.GetCurrentLanguage());
            Assert.AreEqual(2, languageChanges);

            menu.NextLanguage();
            Assert.AreEqual(LanguageCode.FR, Language.GetCurrentLanguage());
            Assert.AreEqual("Français", menu.languageNameText.GetText());
        }

        [Test]
        public void TheArabicNameIsShownInJoinedFormsInDrawingOrder()
        {
            SettingsMenu menu = MakeMenu(LanguageCode.EN, LanguageCode.AR);
            menu.NextLanguage();
            string shown = menu.languageNameText.GetText();
            Assert.AreEqual(7, shown.Length);
            // Its last letter, teh marbuta in its final form, is drawn first from the left; its first, an
            // alef that joins nothing, last; the letters between in their joined forms.
            Assert.AreEqual('\uFE94', shown[0]);
            Assert.AreEqual('\u0627', shown[6]);
            for (int i = 1; i < 6; ++i)
                Assert.That(shown[i] >= '\uFE70' && shown[i] <= '\uFEFF', "U+" + ((int)shown[i]).ToString("X4") + " is no joined form");
        }

        [Test]
        public void OpeningWithALanguageThatIsNotOfferedKeepsItAndNamesIt()
        {
            Language.SwitchLanguage(LanguageCode.JA);
            SettingsMenu menu = MakeMenu(LanguageCode.EN, LanguageCode.FR);
            Assert.AreEqual(LanguageCode.JA, Language.GetCurrentLanguage());
            Assert.AreEqual("日本語", menu.languageNameText.GetText());
            Assert.AreEqual(0, menu.languageIndex);
        }

        [Test]
        public void AnEmptyListOfLanguagesShowsTheCurrentOneAndTheArrowsDoNothing()
        {
            SettingsMenu menu = MakeMenu();
            Assert.AreEqual("English", menu.languageNameText.GetText());
            menu.PreviousLanguage();
            menu.NextLanguage();
            Assert.AreEqual(LanguageCode.EN, Language.GetCurrentLanguage());
            Assert.AreEqual(0, languageChanges);
        }

        [Test]
        public void TheTogglesFollowTheStoredMutesAndStoreTheirChange()
        {
            sound.SetGroupMute(SoundManager.EffectsGroup, true);
            SettingsMenu menu = MakeMenu(LanguageCode.EN);
            Assert.IsFalse(menu.effectsToggle.IsOn);
            Assert.IsTrue(menu.musicToggle.IsOn);
            menu.effectsToggle.IsOn = true;
            Assert.IsFalse(sound.IsGroupMuted(SoundManager.EffectsGroup));
            Assert.AreEqual(0, PlayerPrefs.GetInt(SoundManager.GroupMuteKey(SoundManager.EffectsGroup), 1));
        }

        [Test]
        public void CloseHidesThePanelAfterItsAnimation()
        {
            SettingsMenu menu = MakeMenu(LanguageCode.EN);
            Tap(menu.closeItem);
            Wait(0.15f);
            Assert.IsTrue(menu.gameObject.activeSelf);
            Wait(0.1f);
            Assert.IsFalse(menu.gameObject.activeSelf);
        }

        ConfirmationPopup MakePopupPool()
        {
            GameObject prefab = Make(ConfirmationPopup.kPoolName);
            prefab.SetActive(false);
            ConfirmationPopup template = prefab.AddComponent<ConfirmationPopup>();
            template.confirmItem = MakeButton("Confirm", prefab.transform);
            template.cancelItem = MakeButton("Cancel", prefab.transform);
            template.titleText = Make("Title", prefab.transform).AddComponent<sp2dTextMesh>();
            GameObject poolObject = Make("Pool");
            poolObject.SetActive(false);
            pool = poolObject.AddComponent<ObjectPool>();
            pool.preloads.Add(new PoolPreloadEntry { prefab = prefab, count = 1 });
            poolObject.SetActive(true);
            return template;
        }

        ConfirmationPopup ShownPopup()
        {
            // Spawned popups have no parent; only the shown one is active.
            foreach (ConfirmationPopup popup in Object.FindObjectsOfType<ConfirmationPopup>())
                if (popup.gameObject.activeInHierarchy)
                    return popup;
            return null;
        }

        [Test]
        public void ADismissedResetChangesNothingAndAConfirmedOneKeepsOnePreference()
        {
            MakePopupPool();
            var badge = MakeItem<Badge>("Badge", 9);
            badge.SetFlagged(true);
            var table = Keep(ScriptableObject.CreateInstance<ItemTable>());
            table.items = new List<Item> { badge };
            table.ids = new List<int> { 9 };
            // The title's own record of the terms' acceptance.
            PlayerPrefs.SetInt("TitleTermsAccepted", 1);
            PlayerPrefs.SetInt("someOtherChoice", 5);
            GameProgress.GetInstance().UnlockNumber(4, false);
            SettingsMenu menu = MakeMenu(LanguageCode.EN);
            int resets = 0;
            menu.ProgressReset += () => ++resets;

            Tap(menu.resetItem);
            ConfirmationPopup popup = ShownPopup();
            Assert.IsNotNull(popup, "the reset asks first");
            Assert.AreEqual("Reset EN", popup.titleText.GetText());
            Tap(popup.cancelItem);
            Tap(popup.confirmItem);
            Frames.Run(2, kFrame);
            Assert.IsTrue(popup.gameObject.activeSelf, "still hiding");
            Frames.Run(3, kFrame);
            Assert.IsFalse(popup.gameObject.activeSelf, "back in the pool after 0.167 s");
            Assert.AreEqual(0, resets, "a second click during the hide finds no button");
            Assert.AreEqual(5, PlayerPrefs.GetInt("someOtherChoice"));
            Assert.IsTrue(GameProgress.GetInstance().IsNumberUnlocked(4));

            Tap(menu.resetItem);
            popup = ShownPopup();
            Tap(popup.confirmItem);
            Frames.Run(4, kFrame);
            Assert.AreEqual(1, resets);
            Assert.IsTrue(TitleScreenController.TermsAccepted(), "the title still finds the terms accepted");
            Assert.IsFalse(PlayerPrefs.HasKey("someOtherChoice"));
            Assert.IsFalse(GameProgress.GetInstance().IsNumberUnlocked(4));
            Assert.IsFalse(badge.IsFlagged());
        }
    }
}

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

        SettingsMenu MakeMenu(params LanguageCode[] offered) { return MakeMenu(false, offered); }

        // With the title's drop-down list of the languages: a button, and a template entry with its label
        // and its highlight.
        SettingsMenu MakeMenuWithList(params LanguageCode[] offered) { return MakeMenu(true, offered); }

        SettingsMenu MakeMenu(bool withList, LanguageCode[] offered)
        {
            GameObject holder = Make("Settings");
            holder.SetActive(false);
            SettingsMenu menu = holder.AddComponent<SettingsMenu>();
            if (withList)
            {
                GameObject listObject = Make("Language List", holder.transform);
                sp2dUIDropDownList list = listObject.AddComponent<sp2dUIDropDownList>();
                list.dropDownButton = listObject.AddComponent<sp2dUIItem>();
                sp2dUIItem entryItem = MakeButton("Entry", listObject.transform);
                var template = entryItem.gameObject.AddComponent<sp2dUIDropDownItem>();
                template.uiItem = entryItem;
                template.label = Make("Label", entryItem.transform).AddComponent<sp2dTextMesh>();
                template.itemHeight = 1;
                entryItem.gameObject.AddComponent<sp2dUIUpDownHoverButton>().uiItem = entryItem;
                list.itemTemplate = template;
                menu.languageList = list;
            }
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

        void Pick(SettingsMenu menu, int entry)
        {
            menu.languageList.dropDownButton.EmulateClick();
            Assert.IsTrue(menu.languageList.IsExpanded, "the press opens the list");
            menu.languageList.entryItems[entry].uiItem.EmulateClick();
            Assert.IsFalse(menu.languageList.IsExpanded, "a pick closes it");
        }

        [Test]
        public void AnEntryPickedFromTheListAppliesItsLanguageOnceAndTheArrowsKeepTheListOnIt()
        {
            SettingsMenu menu = MakeMenuWithList(LanguageCode.EN, LanguageCode.FR, LanguageCode.AR);
            sp2dUIDropDownList list = menu.languageList;
            Assert.AreEqual("English", list.entryItems[0].LabelText);
            Assert.AreEqual("Français", list.entryItems[1].LabelText);
            Assert.AreEqual('\uFE94', list.entryItems[2].LabelText[0], "the Arabic entry in joined forms, drawn from the left");
            languageChanges = 0;

            Pick(menu, 2);
            Assert.AreEqual(LanguageCode.AR, Language.GetCurrentLanguage());
            Assert.AreEqual(2, menu.languageIndex);
            Assert.AreEqual(list.entryItems[2].LabelText, menu.languageNameText.GetText());
            Assert.AreEqual(1, languageChanges);

            Pick(menu, 2);
            Assert.AreEqual(1, languageChanges, "the language in force picked again changes nothing");

            menu.NextLanguage();
            Assert.AreEqual(LanguageCode.EN, Language.GetCurrentLanguage());
            Assert.AreEqual(0, list.Index, "the list follows the arrows");
            Assert.AreEqual(2, languageChanges);
            list.dropDownButton.EmulateClick();
            Assert.IsTrue(list.entryItems[0].hoverButton.IsOver, "and opens on the language in force");
            Assert.IsFalse(list.entryItems[2].hoverButton.IsOver);

            menu.PreviousLanguage();
            Assert.IsTrue(list.IsExpanded);
            Assert.IsTrue(list.entryItems[2].hoverButton.IsOver, "an open list lights the language the arrow chose");
            Assert.IsFalse(list.entryItems[0].hoverButton.IsOver);
        }

        // The list reports the selection of its own start, and each one the menu sets, as it does a pick.
        [TestCase(LanguageCode.AR, 1, "the language in force")]
        [TestCase(LanguageCode.JA, 0, "a language that is not offered")]
        public void OpeningTheMenuWithItsListKeepsTheLanguageInForce(LanguageCode current, int index, string what)
        {
            Language.SwitchLanguage(current);
            SettingsMenu menu = MakeMenuWithList(LanguageCode.EN, LanguageCode.AR);
            Assert.AreEqual(current, Language.GetCurrentLanguage(), what);
            Assert.AreEqual(index, menu.languageList.Index);
            Assert.AreEqual(2, menu.languageList.entryItems.Count);
            Assert.AreEqual(current == LanguageCode.AR ? 1 : 0, languageChanges, "start applies an offered language only");

            Pick(menu, 0);
            Assert.AreEqual(LanguageCode.EN, Language.GetCurrentLanguage(), "a pick of English still applies it");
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

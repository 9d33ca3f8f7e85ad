using System;
using System.Collections;
using System.Collections.Generic;
using Battle;
using NorvoEngine;
using Persistence;
using Persistence.Social;
using SpriteToolkit;
using World;

namespace Flow
{
    // The settings panel: effects and music toggles, a language chooser that applies each choice at
    // once, a progress reset behind a confirmation popup, and a close button. A new language is told
    // through the static LanguageChanged, a reset through ProgressReset. The chooser's arrows step
    // through the offered languages; its name opens a drop-down list of them all, which always points
    // at the language in force.
    public class SettingsMenu : MonoBehaviour
    {
        public const string kTextTable = "Menus";
        public const string kResetTitleKey = "settings_reset_title";
        public const string kResetMessageKey = "settings_reset_message";
        public const string kResetButtonKey = "settings_reset_button";
        // The one preference a progress reset keeps: whether the terms were accepted, under the key the
        // title stores the acceptance in (a reset must not ask for the terms again).
        public const string kKeptPreferenceKey = TitleScreenController.kTermsKey;
        // Seconds of game time the hide animation takes.
        public const float kCloseDelay = 0.2f;
        const string kResetLog = "SettingsMenu: progress reset";

        public sp2dUIItem closeItem;
        public sp2dUIItem resetItem;
        public sp2dTextMesh languageNameText;
        public sp2dUIDropDownList languageList;
        public sp2dUIToggleButton effectsToggle;
        public sp2dUIToggleButton musicToggle;
        public Animator animator;
        public List<LanguageCode> offeredLanguages = new List<LanguageCode>();
        public int languageIndex;

        public event Action ProgressReset;
        public static event Action LanguageChanged;

        // The list reports every selection it applies, also those of its own start (before the menu has
        // filled it) and those the menu makes: only a pick from a filled list is the player's.
        bool listFilled;
        bool steeringList;

        void Start()
        {
            SoundManager sound = SoundManager.GetInstance();
            if (effectsToggle)
                effectsToggle.IsOn = !sound.IsGroupMuted(SoundManager.EffectsGroup);
            if (musicToggle)
                musicToggle.IsOn = !sound.IsGroupMuted(SoundManager.MusicGroup);
            LanguageCode current = Language.GetCurrentLanguage();
            languageIndex = IndexOfLanguage(current);
            FillLanguageList();
            // A language that is not offered stays in force: the panel only names it.
            if (HasOffers() && offeredLanguages[languageIndex] == current)
                ApplyLanguage();
            else
                ShowLanguageName(current);
        }

        void OnEnable()
        {
            if (closeItem)
                closeItem.OnClick += OnCloseClicked;
            if (resetItem)
                resetItem.OnClick += OnResetClicked;
            if (effectsToggle)
                effectsToggle.OnToggle += OnEffectsToggled;
            if (musicToggle)
                musicToggle.OnToggle += OnMusicToggled;
            if (languageList)
                languageList.OnSelectionChanged += OnLanguageChosen;
        }

        void OnDisable()
        {
            if (closeItem)
                closeItem.OnClick -= OnCloseClicked;
            if (resetItem)
                resetItem.OnClick -= OnResetClicked;
            if (effectsToggle)
                effectsToggle.OnToggle -= OnEffectsToggled;
            if (musicToggle)
                musicToggle.OnToggle -= OnMusicToggled;
            if (languageList)
                languageList.OnSelectionChanged -= OnLanguageChosen;
        }

        bool HasOffers() { return offeredLanguages != null && offeredLanguages.Count > 0; }

        // 0 when the language is not offered.
        public int IndexOfLanguage(LanguageCode code)
        {
            int index = offeredLanguages != null ? offeredLanguages.IndexOf(code) : -1;
            return index < 0 ? 0 : index;
        }

        public void PreviousLanguage()
        {
            if (!HasOffers())
                return;
            languageIndex = languageIndex - 1 < 0 ? offeredLanguages.Count - 1 : languageIndex - 1;
            ApplyLanguage();
        }

        public void NextLanguage()
        {
            if (!HasOffers())
                return;
            languageIndex = languageIndex + 1 > offeredLanguages.Count - 1 ? 0 : languageIndex + 1;
            ApplyLanguage();
        }

        public void ApplyLanguage()
        {
            if (!HasOffers())
            {
                Debug.LogWarning("SettingsMenu: no language is offered");
                return;
            }
            if (languageIndex < 0 || languageIndex >= offeredLanguages.Count)
                languageIndex = 0;
            LanguageCode code = offeredLanguages[languageIndex];
            Language.SwitchLanguage(code);
            ShowLanguageName(code);
            PointListAt(languageIndex);
            Action handlers = LanguageChanged;
            if (handlers != null)
                handlers();
        }

        // Shaped for the left-to-right text renderer as the language's texts are: an Arabic name in its
        // joined letter forms, right to left. Null for a language without a name.
        static string DisplayName(LanguageCode code)
        {
            string name = LanguageNames.Of(code);
            return name != null && code == LanguageCode.AR ? Language.ShapeForDisplay(name) : name;
        }

        void ShowLanguageName(LanguageCode code)
        {
            string name = DisplayName(code);
            if (name != null && languageNameText)
                languageNameText.SetText(name);
        }

        // One entry per offered language, each under its own name (a language without one under its
        // code), pointing at the language index.
        void FillLanguageList()
        {
            if (!languageList)
                return;
            var names = new List<string>();
            if (offeredLanguages != null)
                foreach (LanguageCode code in offeredLanguages)
                    names.Add(DisplayName(code) ?? code.ToString());
            steeringList = true;
            languageList.Items = names;
            languageList.UpdateList();
            languageList.Index = languageIndex;
            steeringList = false;
            listFilled = true;
        }

        // An open list lights the entry of the language in force, as it does when it opens.
        void PointListAt(int index)
        {
            if (!languageList || languageList.Index == index)
                return;
            steeringList = true;
            languageList.Index = index;
            steeringList = false;
            if (!languageList.IsExpanded || index >= languageList.entryItems.Count)
                return;
            sp2dUIUpDownHoverButton light = languageList.entryItems[index].hoverButton;
            if (light)
                light.IsOver = true;
        }

        // The player's pick from the list. Picking the language in force changes nothing; a language that
        // is not offered stays in force until the player picks another.
        void OnLanguageChosen()
        {
            if (!listFilled || steeringList || !HasOffers())
                return;
            int chosen = languageList.Index;
            if (chosen < 0 || chosen >= offeredLanguages.Count || offeredLanguages[chosen] == Language.GetCurrentLanguage())
                return;
            languageIndex = chosen;
            ApplyLanguage();
        }

        void OnEffectsToggled(sp2dUIToggleButton toggle)
        {
            SoundManager.GetInstance().SetGroupMute(SoundManager.EffectsGroup, !toggle.IsOn);
        }

        void OnMusicToggled(sp2dUIToggleButton toggle)
        {
            SoundManager.GetInstance().SetGroupMute(SoundManager.MusicGroup, !toggle.IsOn);
        }

        void OnCloseClicked() { StartCoroutine(Close()); }

        IEnumerator Close()
        {
            PanelAnimation.Play(animator, PanelAnimation.HideState);
            yield return new WaitForSeconds(kCloseDelay);
            gameObject.SetActive(false);
        }

        void OnResetClicked()
        {
            ConfirmationPopup popup = ConfirmationPopup.Show(Language.GetText(kResetTitleKey, kTextTable),
                                                             Language.GetText(kResetMessageKey, kTextTable),
                                                             Language.GetText(kResetButtonKey, kTextTable));
            if (popup)
                popup.Confirmed += ResetProgress;
        }

        public void ResetProgress()
        {
            int kept = PlayerPrefs.GetInt(kKeptPreferenceKey, 0);
            SaveUtility.DeleteAllData();
            InventoryState.GetDefault().Reset();
            GameProgress.GetInstance().Reset();
            foreach (Badge badge in BadgeList.GetAll())
                badge.SetFlagged(false);
            PlayerPrefs.SetInt(kKeptPreferenceKey, kept);
            PlayerPrefs.Save();
            SocialSystem.ResetAchievements();
            SaveUtility.Save();
            Debug.Log(kResetLog);
            Action handlers = ProgressReset;
            if (handlers != null)
                handlers();
        }
    }
}

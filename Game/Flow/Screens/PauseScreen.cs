using System;
using System.Collections;
using Battle;
using NorvoEngine;
using SpriteToolkit;
using World;

namespace Flow
{
    // The pause menu: home, restart and resume buttons and the music and effects toggles. Hidden
    // (inactive), shown (active, handlers attached) or closing (active, handlers off, close routine
    // running); showing it while it closes cancels the close.
    public class PauseScreen : MonoBehaviour
    {
        // The level the home button returns to: the title, where the player chooses a level. The retry
        // panel's leave goes there too.
        public const string kHomeLevelName = "Title";
        // Seconds of game time the hide animation takes.
        public const float kCloseDelay = 0.33333334f;

        public sp2dUIItem homeItem;
        public sp2dUIItem restartItem;
        public sp2dUIItem resumeItem;
        public sp2dUIToggleButton musicToggle;
        public sp2dUIToggleButton effectsToggle;
        public Animator animator;

        Coroutine closeRoutine;
        bool subscribed;

        // Tests replace the level changes, which would unload the test's own objects.
        internal static Action<string> loadLevelByName = name => Application.LoadLevelAsync(name);
        internal static Action<int> loadLevelByIndex = Application.LoadLevel;

        internal bool IsClosing { get { return closeRoutine != null; } }

        void OnEnable()
        {
            Subscribe();
            CoverLessons(true);
        }

        // The lessons' hints and hands stand in front of the room and the battle; the menu covers them while
        // it is shown.
        static void CoverLessons(bool covered)
        {
            EffectsPresenter presenter = EffectsPresenter.Instance;
            if (!presenter)
                return;
            presenter.SetLayerCovered(ItemLessonBattleEvent.kPromptLayer, covered);
            presenter.SetLayerCovered(ItemLessonBattleEvent.kTutorialLayer, covered);
        }

        void OnDisable()
        {
            CoverLessons(false);
            Unsubscribe();
            // Deactivating ends every routine of the screen, the close routine included.
            closeRoutine = null;
        }

        void Start()
        {
            SoundManager sound = SoundManager.GetInstance();
            if (effectsToggle)
                effectsToggle.IsOn = !sound.IsGroupMuted(SoundManager.EffectsGroup);
            if (musicToggle)
                musicToggle.IsOn = !sound.IsGroupMuted(SoundManager.MusicGroup);
        }

        public void Show()
        {
            if (closeRoutine != null)
            {
                StopCoroutine(closeRoutine);
                closeRoutine = null;
            }
            if (gameObject.activeSelf)
            {
                PanelAnimation.Play(animator, PanelAnimation.ShowState);
                Subscribe();
            }
            else
            {
                gameObject.SetActive(true);
            }
        }

        public void Hide() { gameObject.SetActive(false); }

        public void SetButtonsEnabled(bool enabledNow)
        {
            foreach (sp2dUIItem item in new[] { homeItem, restartItem, resumeItem })
                if (item)
                    item.enabled = enabledNow;
            foreach (sp2dUIToggleButton toggle in new[] { musicToggle, effectsToggle })
                if (toggle)
                    toggle.enabled = enabledNow;
        }

        void Subscribe()
        {
            if (subscribed)
                return;
            if (homeItem)
                homeItem.OnClick += OnHome;
            if (musicToggle)
                musicToggle.OnToggle += OnMusicToggled;
            if (effectsToggle)
                effectsToggle.OnToggle += OnEffectsToggled;
            if (restartItem)
                restartItem.OnClick += OnRestart;
            if (resumeItem)
                resumeItem.OnClick += OnResume;
            subscribed = true;
        }

        void Unsubscribe()
        {
            if (homeItem)
                homeItem.OnClick -= OnHome;
            if (musicToggle)
                musicToggle.OnToggle -= OnMusicToggled;
            if (effectsToggle)
                effectsToggle.OnToggle -= OnEffectsToggled;
            if (restartItem)
                restartItem.OnClick -= OnRestart;
            if (resumeItem)
                resumeItem.OnClick -= OnResume;
            subscribed = false;
        }

        void OnMusicToggled(sp2dUIToggleButton toggle)
        {
            SoundManager.GetInstance().SetGroupMute(SoundManager.MusicGroup, !toggle.IsOn);
        }

        void OnEffectsToggled(sp2dUIToggleButton toggle)
        {
            SoundManager.GetInstance().SetGroupMute(SoundManager.EffectsGroup, !toggle.IsOn);
        }

        void OnHome()
        {
            SoundManager.GetInstance().StopAll();
            PauseState.GetInstance().Resume();
            loadLevelByName(kHomeLevelName);
        }

        void OnRestart()
        {
            SoundManager.GetInstance().StopAll();
            PauseState.GetInstance().Resume();
            loadLevelByIndex(Application.loadedLevel);
        }

        void OnResume()
        {
            Unsubscribe();
            PauseState.GetInstance().Resume();
            closeRoutine = StartCoroutine(Close());
        }

        IEnumerator Close()
        {
            PanelAnimation.Play(animator, PanelAnimation.HideState);
            yield return new WaitForSeconds(kCloseDelay);
            GameUI ui = GameUI.instance;
            if (ui && ui.hudPanel)
                ui.hudPanel.Show(1f);
            closeRoutine = null;
            gameObject.SetActive(false);
        }
    }
}

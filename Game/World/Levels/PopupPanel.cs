using System;
using System.Collections;
using System.Collections.Generic;
using Battle;
using Flow;
using NorvoEngine;
using Persistence.Social;
using SpriteToolkit;

namespace World
{
    // The chapter selection popup: a list of chapters, each opening its map page; a level chosen on a
    // page is raised as ResultChosen. The close button reports that no level was chosen (null), the
    // cancel button only closes. Deactivation by any route resets closable and the page to open.
    public class PopupPanel : MonoBehaviour
    {
        public const string kPoolName = "PopupPanel";
        public const string kOpenClip = "PopupOpen";
        public const string kCloseClip = "PopupClose";
        public const string kPageInClip = "PageIn";
        public const string kPageOutClip = "PageOut";
        public const string kSound = "PopupSound";
        public const string kAchievement = "achievement_all_chapters";
        static readonly Color kAchievedTint = new Color(1f, 0.6f, 0f, 0.8f);

        public new Animation animation;
        public sp2dUIItem closeButton;
        public ColorTint tint;
        public sp2dUIItem soundItem;
        public sp2dUIItem cancelButton;
        public sp2dUIItem backButton;
        public List<ChapterButton> chapterButtons = new List<ChapterButton>();
        public ChapterPage currentPage;
        public Coroutine openRoutine;
        public event Action<Level> ResultChosen;
        public event Action Closed;
        public bool closable = true;
        public int openPageNumber;
        readonly List<sp2dUIItem> watchedChapters = new List<sp2dUIItem>();
        bool closing;
        bool buttonsEnabled;

        void Awake()
        {
            if (!animation)
                animation = GetComponent<Animation>();
        }

        // Only a closed panel opens.
        public void Open(bool closable, int pageNumber)
        {
            if (gameObject.activeSelf)
                return;
            this.closable = closable;
            openPageNumber = pageNumber;
            gameObject.SetActive(true);
        }

        void OnEnable()
        {
            if (closeButton)
            {
                closeButton.OnClick += OnCloseClicked;
                closeButton.gameObject.SetActive(closable);
            }
            if (cancelButton)
                cancelButton.OnClick += OnCancelClicked;
            if (backButton)
                backButton.OnClick += OnBackClicked;
            foreach (ChapterButton chapter in chapterButtons)
                if (chapter && chapter.button)
                {
                    chapter.button.OnClickUIItem += OnChapterClicked;
                    watchedChapters.Add(chapter.button);
                }
            if (soundItem)
                soundItem.OnDown += OnSoundItemPressed;
            if (tint && SocialSystem.IsAchievementUnlocked(kAchievement))
                tint.SetColor(kAchievedTint);
            openRoutine = StartCoroutine(OpenRoutine());
        }

        void OnDisable()
        {
            if (openRoutine != null)
                StopCoroutine(openRoutine);
            openRoutine = null;
            if (closeButton)
                closeButton.OnClick -= OnCloseClicked;
            if (cancelButton)
                cancelButton.OnClick -= OnCancelClicked;
            if (backButton)
                backButton.OnClick -= OnBackClicked;
            foreach (sp2dUIItem item in watchedChapters)
                if (item)
                    item.OnClickUIItem -= OnChapterClicked;
            watchedChapters.Clear();
            if (soundItem)
                soundItem.OnDown -= OnSoundItemPressed;
            closable = true;
            openPageNumber = 0;
            closing = false;
            if (currentPage)
            {
                currentPage.SetNodesInteractable(false);
                currentPage.LevelChosen -= OnPageLevelChosen;
                currentPage.Hide();
                currentPage = null;
            }
            if (backButton)
                backButton.gameObject.SetActive(false);
            SetButtonsEnabled(false);
        }

        bool PlayClip(string clip)
        {
            if (!animation || !animation.GetClip(clip))
                return false;
            animation.Play(clip);
            return true;
        }

        IEnumerator WaitForAnimation()
        {
            while (animation && animation.isPlaying)
                yield return null;
        }

        IEnumerator OpenRoutine()
        {
            SetButtonsEnabled(false);
            PlayClip(kOpenClip);
            yield return StartCoroutine(WaitForAnimation());
            openRoutine = null;
            if (openPageNumber == 0)
            {
                SetButtonsEnabled(true);
                yield break;
            }
            foreach (ChapterButton chapter in chapterButtons)
                if (chapter && chapter.chapterNumber == openPageNumber)
                {
                    ShowPage(chapter.page);
                    yield break;
                }
            // No chapter carries the number: the list is offered instead of leaving every button off.
            Debug.LogWarning("PopupPanel " + name + ": no chapter " + openPageNumber + "; showing the chapter list");
            SetButtonsEnabled(true);
        }

        IEnumerator CloseRoutine()
        {
            SetButtonsEnabled(false);
            if (currentPage)
                currentPage.SetNodesInteractable(false);
            PlayClip(kCloseClip);
            yield return StartCoroutine(WaitForAnimation());
            Finish();
        }

        void Finish()
        {
            gameObject.SetActive(false);
            Action handlers = Closed;
            if (handlers != null)
                handlers();
        }

        // A panel already closing is not closed again (Closed is raised once).
        public void Close(bool immediate)
        {
            if (!gameObject.activeSelf)
                return;
            if (immediate)
                Finish();
            else if (!closing)
            {
                closing = true;
                StartCoroutine(CloseRoutine());
            }
        }

        public void ShowPage(ChapterPage page)
        {
            if (!page)
                return;
            SetButtonsEnabled(false);
            if (currentPage && currentPage != page)
            {
                currentPage.LevelChosen -= OnPageLevelChosen;
                currentPage.Hide();
            }
            if (currentPage == page)
                page.LevelChosen -= OnPageLevelChosen;
            currentPage = page;
            page.LevelChosen += OnPageLevelChosen;
            page.Show();
            page.SetNodesInteractable(true);
            if (backButton)
            {
                backButton.enabled = true;
                backButton.gameObject.SetActive(true);
            }
            PlayClip(kPageInClip);
        }

        // Shows the progress as it is now on an open panel: its chapters and the map in view.
        public void Refresh()
        {
            if (!gameObject.activeInHierarchy)
                return;
            foreach (ChapterButton chapter in chapterButtons)
                if (chapter)
                {
                    chapter.ReleaseMarker();
                    chapter.Refresh();
                }
            if (currentPage && currentPage.gameObject.activeInHierarchy)
                currentPage.Refresh();
            SetButtonsEnabled(buttonsEnabled);
        }

        public void SetButtonsEnabled(bool flag)
        {
            buttonsEnabled = flag;
            foreach (ChapterButton chapter in chapterButtons)
                if (chapter)
                    chapter.SetInteractable(flag);
            if (cancelButton)
                cancelButton.enabled = flag;
            if (closeButton)
                closeButton.enabled = flag;
            if (soundItem)
                soundItem.enabled = flag;
        }

        public void OnCloseClicked()
        {
            Close(false);
            Raise(null);
        }

        public void OnCancelClicked() { Close(false); }

        public void OnBackClicked()
        {
            PlayClip(kPageOutClip);
            if (currentPage)
            {
                currentPage.SetNodesInteractable(false);
                currentPage.LevelChosen -= OnPageLevelChosen;
            }
            if (backButton)
                backButton.enabled = false;
            SetButtonsEnabled(true);
        }

        public void OnChapterClicked(sp2dUIItem item)
        {
            ChapterButton chapter = item ? item.GetComponent<ChapterButton>() : null;
            if (chapter)
                ShowPage(chapter.page);
        }

        public void OnSoundItemPressed()
        {
            SoundManager sounds = SoundManager.GetInstance();
            if (sounds)
                sounds.PlayClipByName(kSound, 1f, false, 0f, 128, SoundManager.EffectsGroup);
        }

        public void OnPageLevelChosen(Level level) { Raise(level); }

        void Raise(Level level)
        {
            Action<Level> handlers = ResultChosen;
            if (handlers != null)
                handlers(level);
        }
    }
}

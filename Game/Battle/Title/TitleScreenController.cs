using System.Collections;
using Flow;
using NorvoEngine;
using Persistence.Bridges;
using Persistence.Social;
using SpriteToolkit;
using TimelineAnimation;
using World;

namespace Battle
{
    // The title scene: a pager of three pages with a character that walks to the page swiped to, two
    // music loops that cross-fade with the page, the button row, the level chooser popup and the first
    // launch's terms of service. The pager stays still until the terms are accepted. The social plug-in
    // answers through the message "AcceptedTerms" to the object named "TitleScreenController". Main
    // thread only; the intro, hint, button and start-game sequences are in TitleScreenController.Sequences.cs.
    public partial class TitleScreenController : MonoBehaviour
    {
        public const string kTermsKey = "TitleTermsAccepted";
        public const string kAcceptText = "didAccept";
        public const string kHintTimerSequence = "HintTimerSequence";
        public const string kHintSequence = "HintSequence";
        public const string kTitleLoopKey = "TitleLoop";
        public const string kFirstPageLoopKey = "FirstPageLoop";
        public const string kTitleLoopClip = "title_loop";
        public const string kFirstPageLoopClip = "first_page_loop";
        public const string kStartPlacement = "title_start";
        public const string kFirstPagePlacement = "title_first_page";
        public const string kGameCenterPlacement = "title_game_center";
        public const string kMoreGamesPlacement = "more_games";
        public const string kLegalPlacement = "title_legal";
        public const string kStartGamePlacement = "start_game";
        public const string kWalkClip = "Walk";
        public const string kIdleClip = "Idle";
        public const string kStartClip = "Start";
        public const string kWalkBackClip = "WalkBack";
        const string kPositionProperty = "position";
        // The terms dialog's texts, in the order the bridge takes them.
        static readonly string[] kTermsTextKeys = { "TermsTitle", "TermsMessage", "TermsOfUse", "PrivacyPolicy", "TermsAccept" };
        const int kSwipeHintKind = 0;
        static readonly Vector3 kSwipeHintPosition = new Vector3(0f, -75f, -15f);
        const float kSwipeHintSeconds = 3f;

        public static bool introPending = true;
        public static int mainPage = 1;
        public static int popupPage = 2;
        public static int firstPage = 0;
        public static bool openPopupOnStart;

        public SwipePager pager;
        public TitlePopupHost popupHost;
        public GameObject[] hiddenAtStart = new GameObject[8];
        public sp2dBaseSprite overlay, returnOverlay;
        public Behaviour menuInput;
        public PopupPanel popup;
        public CompAnimationController walker;
        public CharacterFacing walkerFacing;
        public LerpworkTweener walkTween;
        public Vector3 mainSpot, popupSpot;
        public float walkSpeed = 400f; // units per second
        public float hintDelay = 3f;   // seconds
        public bool interacted;
        public int pageAtDragStart;
        public int lastSettledPage = -1; // none settled yet
        public sp2dUIItem playButton, sequenceAButton, gameCenterButton, sequenceBButton, placementButton;
        public sp2dUIItem screenButton1, screenButton2;
        bool subscribed;
        Vector3 walkSpot;

        void Awake()
        {
            if (!pager && Camera.main)
                pager = Camera.main.GetComponent<SwipePager>();
            if (!popup)
                popup = GetComponent<PopupPanel>();
            SetDecorVisible(false);
        }

        IEnumerator Start() { return IntroSequence(); }

        void OnEnable()
        {
            if (subscribed)
                return;
            subscribed = true;
            if (pager)
            {
                pager.DragStarted += OnDragStarted;
                pager.DragEnded += OnDragEnded;
                pager.Tapped += OnTapped;
                pager.PageSettled += OnPageSettled;
            }
            Subscribe(playButton, OnPlayClicked, true);
            Subscribe(sequenceAButton, OnSequenceAClicked, true);
            Subscribe(gameCenterButton, OnGameCenterClicked, true);
            Subscribe(sequenceBButton, OnSequenceBClicked, true);
            Subscribe(placementButton, OnPlacementClicked, true);
            Subscribe(screenButton1, OnScreenButton1Clicked, true);
            Subscribe(screenButton2, OnScreenButton2Clicked, true);
            if (popup)
            {
                popup.ResultChosen += OnPopupResult;
                popup.Closed += OnPopupClosed;
            }
            SettingsMenu settings = Settings();
            if (settings)
                settings.ProgressReset += OnProgressReset;
        }

        void OnDisable()
        {
            if (!subscribed)
                return;
            subscribed = false;
            if (pager)
            {
                pager.DragStarted -= OnDragStarted;
                pager.DragEnded -= OnDragEnded;
                pager.Tapped -= OnTapped;
                pager.PageSettled -= OnPageSettled;
                pager.DragStarted -= OnFirstDrag;
            }
            Subscribe(playButton, OnPlayClicked, false);
            Subscribe(sequenceAButton, OnSequenceAClicked, false);
            Subscribe(gameCenterButton, OnGameCenterClicked, false);
            Subscribe(sequenceBButton, OnSequenceBClicked, false);
            Subscribe(placementButton, OnPlacementClicked, false);
            Subscribe(screenButton1, OnScreenButton1Clicked, false);
            Subscribe(screenButton2, OnScreenButton2Clicked, false);
            if (popup)
            {
                popup.ResultChosen -= OnPopupResult;
                popup.Closed -= OnPopupClosed;
            }
            SettingsMenu settings = Settings();
            if (settings)
                settings.ProgressReset -= OnProgressReset;
        }

        // The settings panel is the panel of button sequence B.
        SettingsMenu Settings() { return sequenceBPanel ? sequenceBPanel.GetComponent<SettingsMenu>() : null; }

        // A reset made while the chooser stays open behind the settings shows on it at once.
        void OnProgressReset()
        {
            if (popup)
                popup.Refresh();
        }

        static void Subscribe(sp2dUIItem button, System.Action handler, bool add)
        {
            if (!button)
                return;
            if (add)
                button.OnClick += handler;
            else
                button.OnClick -= handler;
        }

        public void SetDecorVisible(bool visible)
        {
            foreach (GameObject decor in hiddenAtStart)
                if (decor)
                    decor.SetActive(visible);
        }

        public static bool TermsAccepted() { return PlayerPrefs.GetInt(kTermsKey) != 0; }

        public void ClearExternalFlag()
        {
            SceneLoader loader = SceneLoader.GetInstance();
            if (loader)
                loader.externalFlag = false;
        }

        public void OpenPopup()
        {
            if (menuInput)
                menuInput.enabled = false;
            ShowPopup();
        }

        // The swipe hint would stay behind the chooser and show through it: it goes, and does not come
        // back while the chooser is open.
        void ShowPopup()
        {
            StopCoroutine(kHintTimerSequence);
            StopCoroutine(kHintSequence);
            ClearEffects();
            if (popupHost)
                popupHost.Open(popup);
            else if (popup)
                popup.Open(false, 0);
        }

        public void OnPopupClosed()
        {
            if (menuInput)
                menuInput.enabled = true;
            if (popupHost)
                popupHost.Closed();
            if (pager && TermsAccepted())
                pager.SetInputEnabled(true);
        }

        public void ShowTermsIfNeeded()
        {
            if (TermsAccepted())
            {
                RequestPlacement(kStartPlacement);
                return;
            }
            var texts = new string[kTermsTextKeys.Length];
            for (int i = 0; i < texts.Length; ++i)
                texts[i] = Language.GetText(kTermsTextKeys[i]);
            // The title's buttons lie under the dialog: none of them answers until it is accepted.
            SetToolkitInput(false);
            SocialSystem.DisplayTermsDialog(texts[0], texts[1], texts[2], texts[3], texts[4]);
        }

        // The social plug-in's answer. Only its acceptance text counts, and only while the bridge has the
        // terms dialog open: any other message to this object is no consent.
        public void AcceptedTerms(string text)
        {
            if (text != kAcceptText || !SocialSystem.IsTermsDialogOpen())
            {
                Debug.LogWarning("TitleScreenController: '" + text + "' outside an open terms dialog is no acceptance");
                return;
            }
            SocialSystem.OnTermsAccepted();
            if (TermsAccepted())
                return;
            PlayerPrefs.SetInt(kTermsKey, 1);
            PlayerPrefs.Save();
            SetToolkitInput(true);
            RequestPlacement(kStartPlacement);
            if (pager)
                pager.SetInputEnabled(true);
            StartCoroutine(kHintTimerSequence);
        }

        static void RequestPlacement(string placement) { Lumaro.sendContentRequest(placement, true, true, null); }

        static void ClearEffects()
        {
            EffectsPresenter effects = EffectsPresenter.Instance;
            if (!effects)
                return;
            effects.HideEffectA();
            effects.HideEffectB();
            effects.HideEffectC(false);
        }

        static void SetToolkitInput(bool enabled)
        {
            sp2dUIManager manager = sp2dUIManager.ExistingInstance;
            if (manager)
                manager.InputEnabled = enabled;
        }

        void OnFirstDrag()
        {
            if (pager)
                pager.DragStarted -= OnFirstDrag;
            StopCoroutine(kHintTimerSequence);
            StopCoroutine(kHintSequence);
            ClearEffects();
        }

        void OnDragStarted()
        {
            interacted = true;
            ClearEffects();
            SetToolkitInput(false);
            pageAtDragStart = pager.GetCurrentPage();
        }

        void OnTapped()
        {
            interacted = true;
            if (pager.GetCurrentPage() != mainPage || (popup && popup.gameObject.activeSelf))
                return;
            StopCoroutine(kHintTimerSequence);
            StopCoroutine(kHintSequence);
            StartCoroutine(kHintSequence);
        }

        void OnPageSettled(int page)
        {
            if (page == popupPage)
                OpenPopup();
            else if (page == firstPage && lastSettledPage != firstPage)
                RequestPlacement(kFirstPagePlacement);
            lastSettledPage = page;
        }

        void OnDragEnded()
        {
            SetToolkitInput(true);
            int page = pager.GetCurrentPage();
            if (page == pageAtDragStart)
                return;
            if (page == popupPage)
                WalkTo(popupSpot);
            else if (page == mainPage && pageAtDragStart == popupPage)
            {
                WalkTo(mainSpot);
                if (popup)
                    popup.Close(false);
            }
            else if (page == mainPage && pageAtDragStart == firstPage)
            {
                FadeLoop(kFirstPageLoopKey, 0f, 0.25f);
                FadeLoop(kTitleLoopKey, 1f, 0.75f);
            }
            else if (page == firstPage)
            {
                FadeLoop(kFirstPageLoopKey, 1f, 0.25f);
                FadeLoop(kTitleLoopKey, 0.15f, 0.5f);
            }
        }

        static void FadeLoop(string key, float volume, float seconds)
        {
            SoundManager.GetInstance().FadeKeyedVolume(key, volume, seconds);
        }

        void WalkTo(Vector3 spot)
        {
            if (!walker)
                return;
            if (walkTween != null)
                walkTween.Kill();
            walkSpot = spot;
            if (walkerFacing)
                walkerFacing.FaceTowards(spot);
            walkTween = Lerpwork.To(walker.transform, walkSpeed,
                                    new LerpworkParams().Prop(kPositionProperty, spot).SpeedBased().Ease(EaseKind.Linear)
                                        .OnUpdate(OnWalkUpdate).OnComplete(OnWalkEnd));
            walker.Play(kWalkClip, false, true, false);
        }

        // Keeps the clip in step with the walk's direction: the walk clip toward the right, the walk-back
        // clip (when the walker has one) toward the left.
        void OnWalkUpdate()
        {
            if (!walker)
                return;
            float x = walker.transform.position.x;
            bool walking = walker.IsPlayingClip(kWalkClip);
            if (x < walkSpot.x && !walking)
                walker.Play(kWalkClip, false, true, false);
            else if (x > walkSpot.x && walking && walker.HasClip(kWalkBackClip))
                walker.Play(kWalkBackClip, false, true, false);
        }

        void OnWalkEnd()
        {
            walkTween = null;
            if (walker)
                walker.Play(kIdleClip, false, true, false);
            if (walkerFacing)
                walkerFacing.SetFacing(Direction.Right);
        }

        public bool IsWalking() { return walkTween != null; }
    }
}

using System.Collections;
using Flow;
using NorvoEngine;
using Persistence.Bridges;
using Persistence.Social;
using SpriteToolkit;
using World;

namespace Battle
{
    // The title screen's sequences: the intro, the swipe hint, the buttons and the start of a game.
    public partial class TitleScreenController
    {
        public const string kStartAnimationClip = "StartGame";
        const string kStartLiftProperty = "localPosition";
        const string kStartScaleProperty = "localScale";
        static readonly Vector3 kStartLift = new Vector3(0f, 12f, 0f);
        static readonly Vector3 kStartScale = new Vector3(1.15f, 1.15f, 1f);
        const float kStartSwitchTime = 0.3166667f; // seconds into the start animation
        public const string kStateAOn = "ButtonAOn";
        public const string kStateAOff = "ButtonAOff";
        static readonly Color kClearWhite = new Color(1f, 1f, 1f, 0f);

        public GameObject[] hiddenAtIntro = new GameObject[3];
        public Behaviour[] disabledAtIntro = new Behaviour[2];
        public Behaviour disabledOnReturn;
        public AudioClip startSound;
        public Animation startAnimation;
        public GameObject[] switchedAtStart = new GameObject[4];
        public sp2dBaseSprite startOverlay;
        public GameObject sequenceAObject;
        public Animator sequenceAAnimator;
        public GameObject sequenceBPanel;

        IEnumerator IntroSequence()
        {
            foreach (GameObject hidden in hiddenAtIntro)
                if (hidden)
                    hidden.SetActive(false);
            GameProgress.GetInstance().SetCurrentLevel(null);
            foreach (Behaviour behaviour in disabledAtIntro)
                if (behaviour)
                    behaviour.enabled = false;
            return introPending ? FirstShowing() : LaterShowing();
        }

        IEnumerator FirstShowing()
        {
            introPending = false;
            if (!TermsAccepted() && pager)
                pager.SetInputEnabled(false);
            ShowOverlay(overlay);
            while (SceneLoader.GetInstance())
                yield return null;
            SocialSystem.Authenticate();
            ScenePreparation.PrepareSprites();
            StartLoops();
            FadeLoop(kTitleLoopKey, 1f, 0.5f);
            yield return StartCoroutine(TweenColor(overlay, kClearWhite, 2f, 0.35f));
            ShowTermsIfNeeded();
            SocialSystem.ReportUnlockedAchievements();
            if (overlay)
                overlay.gameObject.SetActive(false);
            if (TermsAccepted())
                StartCoroutine(kHintTimerSequence);
        }

        IEnumerator LaterShowing()
        {
            ShowOverlay(returnOverlay);
            if (pager)
                pager.SetInputEnabled(false);
            if (disabledOnReturn)
                disabledOnReturn.enabled = false;
            while (SceneLoader.GetInstance())
                yield return null;
            ScenePreparation.PrepareSprites();
            StartLoops();
            if (pager)
                pager.SetPage(popupPage);
            if (walker)
                walker.transform.position = popupSpot;
            yield return StartCoroutine(TweenColor(returnOverlay, kClearWhite, 1f, 0f));
            if (returnOverlay)
                returnOverlay.gameObject.SetActive(false);
            // An achievement notice still pending here was cut short: its toast went with the level's
            // scene before it was done. It shows again, and the notices queued behind it follow.
            SocialSystem.ShowNextAchievementNotice();
            if (openPopupOnStart)
            {
                GameProgress.GetInstance().RestoreLevelList();
                openPopupOnStart = false;
            }
            ShowPopup();
            // The chooser opens as a swipe to its page would open it: a swipe back to the main page closes
            // it again, and the main page and its buttons stay in reach.
            if (pager)
                pager.SetInputEnabled(TermsAccepted());
        }

        static void ShowOverlay(sp2dBaseSprite sprite)
        {
            if (!sprite)
                return;
            sprite.SetColor(Color.white);
            sprite.gameObject.SetActive(true);
        }

        // Both loops start silent: the title loop in the music group, the first page's in the effects group.
        static void StartLoops()
        {
            SoundManager sound = SoundManager.GetInstance();
            StartLoop(sound, kTitleLoopClip, kTitleLoopKey, SoundManager.MusicGroup);
            StartLoop(sound, kFirstPageLoopClip, kFirstPageLoopKey, SoundManager.EffectsGroup);
        }

        // A loop the audio manager's table does not hold yet comes from the resources under its name and
        // stays in the table, so a later showing finds it there.
        static void StartLoop(SoundManager sound, string clipName, string key, string groupName)
        {
            if (sound.HasKey(key) || sound.PlayKeyedClipByName(clipName, key, 0f, true, 0f, 128, groupName) != null)
                return;
            var clip = Resources.Load(clipName, typeof(AudioClip)) as AudioClip;
            if (!clip)
            {
                Debug.LogError("TitleScreenController: no loop '" + clipName + "' in the sound table or the resources");
                return;
            }
            sound.AddClip(clip, clipName);
            sound.PlayKeyedClipByName(clipName, key, 0f, true, 0f, 128, groupName);
        }

        // A sprite's colour from where it is to the given one, linearly over scaled game time.
        static IEnumerator TweenColor(sp2dBaseSprite sprite, Color to, float seconds, float delay)
        {
            if (delay > 0f)
                yield return new WaitForSeconds(delay);
            if (!sprite)
                yield break;
            Color from = sprite.GetColor();
            for (float elapsed = 0f; elapsed < seconds && sprite; elapsed += Time.deltaTime)
            {
                sprite.SetColor(Color.Lerp(from, to, elapsed / seconds));
                yield return null;
            }
            if (sprite)
                sprite.SetColor(to);
        }

        IEnumerator HintTimerSequence()
        {
            if (pager)
            {
                pager.DragStarted -= OnFirstDrag;
                pager.DragStarted += OnFirstDrag;
            }
            yield return new WaitForSeconds(hintDelay);
            StartCoroutine(kHintSequence);
        }

        IEnumerator HintSequence()
        {
            EffectsPresenter.GetInstance().ShowEffectA(kSwipeHintKind, kSwipeHintPosition, null, 0, null);
            yield return new WaitForSeconds(kSwipeHintSeconds);
            ClearEffects();
        }

        // Until the terms are accepted nothing opens: the dialog is asked for again, in front of the title.
        void OnPlayClicked()
        {
            if (!TermsAccepted())
            {
                if (!SocialSystem.IsTermsDialogOpen())
                    ShowTermsIfNeeded();
                return;
            }
            OpenPopup();
        }

        void OnSequenceAClicked() { StartCoroutine(ButtonSequenceA()); }

        void OnGameCenterClicked()
        {
            SocialSystem.ShowAchievements();
            RequestPlacement(kGameCenterPlacement);
        }

        void OnSequenceBClicked() { StartCoroutine(ButtonSequenceB()); }

        // The publisher's other games from the social plug-in, as well as the marketing service's own.
        void OnPlacementClicked()
        {
            SocialSystem.DisplayMoreGames();
            RequestPlacement(kMoreGamesPlacement);
        }

        void OnScreenButton1Clicked() { SocialSystem.OpenPrivacyPolicy(); }

        void OnScreenButton2Clicked()
        {
            SocialSystem.OpenTermsOfUse();
            RequestPlacement(kLegalPlacement);
        }

        // Runs while the button is held and its state plays. A click comes with the release, so a tap
        // sees only the second state: the object stays on until that state has played through, not
        // switched off in the frame it starts.
        IEnumerator ButtonSequenceA()
        {
            if (sequenceAObject)
                sequenceAObject.SetActive(true);
            if (sequenceAAnimator)
            {
                sequenceAAnimator.Play(kStateAOn);
                yield return null;
                // By name: a state's name hash is its full path's.
                while (sequenceAButton && sequenceAButton.IsPressed &&
                       sequenceAAnimator.GetCurrentAnimatorStateInfo(0).IsName(kStateAOn))
                    yield return null;
                sequenceAAnimator.Play(kStateAOff);
                yield return null;
                while (sequenceAAnimator && sequenceAAnimator.isActiveAndEnabled)
                {
                    AnimatorStateInfo state = sequenceAAnimator.GetCurrentAnimatorStateInfo(0);
                    if (!state.IsName(kStateAOff) || state.normalizedTime >= 1f)
                        break;
                    yield return null;
                }
            }
            if (sequenceAObject)
                sequenceAObject.SetActive(false);
        }

        IEnumerator ButtonSequenceB()
        {
            if (pager)
                pager.SetInputEnabled(false);
            if (sequenceBPanel)
            {
                sequenceBPanel.SetActive(true);
                while (sequenceBPanel && sequenceBPanel.activeSelf)
                    yield return null;
            }
            if (pager)
                pager.SetInputEnabled(true);
        }

        public void OnPopupResult(Level level)
        {
            if (!level || string.IsNullOrEmpty(level.levelKey))
            {
                Debug.LogError("TitleScreenController: the chooser's result " + (level ? level.name : "null") + " is no level");
                return;
            }
            SetToolkitInput(false);
            if (pager)
                pager.SetInputEnabled(false);
            if (popup)
                popup.Closed -= OnPopupClosed;
            GameProgress.GetInstance().SetCurrentLevel(level);
            RequestPlacement(kStartGamePlacement);
            StartCoroutine(StartGameSequence(level.levelKey));
        }

        IEnumerator StartGameSequence(string sceneName)
        {
            SoundManager sound = SoundManager.GetInstance();
            foreach (string key in new[] { kTitleLoopKey, kFirstPageLoopKey })
                if (sound.HasKey(key))
                    sound.FadeOutKeyed(key, 3.5f);
            if (popup)
                popup.Close(false);
            if (popupHost)
                popupHost.Closed();
            yield return new WaitForSeconds(1f);
            if (walker)
            {
                Transform body = walker.transform;
                Lerpwork.To(body, 0.5f, new LerpworkParams().PropWithMode(kStartLiftProperty, kStartLift, true)
                                            .Prop(kStartScaleProperty, kStartScale).Ease(EaseKind.Linear));
                walker.Play(kStartClip, false, true, false);
            }
            if (startSound)
                sound.PlayClip(startSound, 1f, false, 0f, 128, SoundManager.EffectsGroup);
            if (startAnimation)
            {
                startAnimation.gameObject.SetActive(true);
                startAnimation.Play(kStartAnimationClip);
                AnimationState state = startAnimation[kStartAnimationClip];
                while (state != null && startAnimation.isPlaying && state.time <= kStartSwitchTime)
                    yield return null;
                foreach (GameObject switched in switchedAtStart)
                    if (switched)
                        switched.SetActive(!switched.activeSelf);
                while (startAnimation && startAnimation.isPlaying)
                    yield return null;
            }
            if (startOverlay)
                startOverlay.gameObject.SetActive(true);
            yield return StartCoroutine(TweenColor(startOverlay, Color.white, 1f, 0f));
            SceneLoader.LoadLevel(sceneName);
        }
    }
}

using System.Collections;
using System.Collections.Generic;
using Battle;
using NorvoEngine;
using SpriteToolkit;
using World;

namespace Flow
{
    // Plays scripted conversations: lines in speech balloons beside two portraits, advanced by a tap,
    // and choice lines whose answers pick the next line and may reward a party member. One conversation
    // at a time runs through Play, on a pooled player under the HUD root:
    //   yield return StartCoroutine(ConversationPlayer.Play(conversation));
    //   if (ConversationPlayer.GetLastAnswer() == "yes") ...
    // Run plays on this player directly. The balloons and answers are kept in small free lists for the
    // player's whole life; everything else is per run.
    public partial class ConversationPlayer : MonoBehaviour
    {
        public const string kPrefabName = "ConversationPlayer";
        public const string kTextTable = "Conversations";
        public const string kIntroClip = "StageIntro";
        public const string kOutroClip = "StageOutro";
        const string kBusyWarning = "ConversationPlayer: a conversation is running; this one waits for it: ";
        const int kStartupObjects = 3;

        public enum PortraitClip { PortraitLeftEnter, PortraitLeftExit, PortraitRightEnter, PortraitRightExit }
        public enum BalloonClip { BalloonEnter, BalloonExit, BalloonIdle, BalloonShrink }
        public enum AnswerClip {
            AnswerEnter, AnswerExit, AnswerIdle, AnswerChosen, AnswerRewarded, AnswerNotRewarded, AnswerDismissed
        }

        public Transform container;
        public Animation stage;
        public Animation choicePanel;
        public ConversationPortrait leftPortrait;
        public ConversationPortrait rightPortrait;
        public Animation resultPanel;
        public sp2dTextMesh experienceText;
        public sp2dTextMesh healthText;
        public SpeechBalloon balloonPrefab;
        public ChoiceLabel answerPrefab;
        public AudioClip lineSound;
        public AudioClip tapSound;
        public AudioClip panelSound;
        public AudioClip choiceSound;
        public AudioClip rewardSound;
        public AudioClip noRewardSound;
        public int mostShownBalloons = 2;
        public Vector3 leftBalloonPosition;
        public Vector3 rightBalloonPosition;
        public int lineIndex;

        public readonly List<SpeechBalloon> freeBalloons = new List<SpeechBalloon>();
        public readonly List<ChoiceLabel> freeAnswers = new List<ChoiceLabel>();
        public readonly List<SpeechBalloon> shownBalloons = new List<SpeechBalloon>();
        // Balloons playing their exit, until they are back among the free ones.
        public readonly List<SpeechBalloon> leavingBalloons = new List<SpeechBalloon>();
        public readonly List<ChoiceLabel> answers = new List<ChoiceLabel>();
        Conversation conversation;
        readonly Dictionary<string, ConversationLine> linesById = new Dictionary<string, ConversationLine>();
        ConversationLine currentLine;
        ChoiceLabel chosenAnswer;
        bool started;
        // Rewards still being granted; a run ends only after they are.
        int pendingRewards;

        static ConversationPlayer running;
        static string lastAnswer = "";

        public static ConversationPlayer GetRunning() { return running; }
        public static string GetLastAnswer() { return lastAnswer; }
        public Conversation GetConversation() { return conversation; }
        public ConversationLine GetCurrentLine() { return currentLine; }
        public ChoiceLabel GetChosenAnswer() { return chosenAnswer; }

        internal static void ResetForTests()
        {
            running = null;
            lastAnswer = "";
        }

        public static IEnumerator Play(Conversation conversation)
        {
            if (running)
            {
                Debug.LogWarning(kBusyWarning + Describe(conversation));
                while (running)
                    yield return null;
            }
            ObjectPool pool = ObjectPool.GetInstance();
            GameObject spawned = pool ? pool.Spawn(kPrefabName, false, Vector3.zero, false) : null;
            ConversationPlayer player = spawned ? spawned.GetComponent<ConversationPlayer>() : null;
            if (!player)
            {
                Debug.LogError("ConversationPlayer: the object pool has no \"" + kPrefabName + "\"");
                yield break;
            }
            Place(player);
            running = player;
            player.gameObject.SetActive(true);
            try
            {
                yield return player.StartCoroutine(player.Run(conversation));
            }
            finally
            {
                if (running == player)
                    running = null;
            }
            ObjectPool.DespawnStatic(player.gameObject, true);
        }

        // Where a room event's own player stands: on the screen layers' first anchor, riding with the
        // camera in front of it. Only without screen layers on the HUD root, 100 nearer the camera.
        public static void Place(ConversationPlayer player)
        {
            ScreenLayers layers = ScreenLayers.Instance;
            if (layers && layers.anchor1)
            {
                player.transform.SetParent(layers.anchor1, false);
                player.transform.localPosition = Vector3.zero;
                return;
            }
            HudRoot root = HudRoot.Instance;
            if (root)
                player.transform.SetParent(root.transform, false);
            player.transform.localPosition = new Vector3(0, 0, -100);
        }

        static string Describe(Conversation conversation)
        {
            if (conversation == null)
                return "(none)";
            int count = conversation.lines != null ? conversation.lines.Count : 0;
            string first = count > 0 && conversation.lines[0] != null ? conversation.lines[0].id : "";
            return count + " lines from \"" + first + "\"";
        }

        void Start() { StartUp(); }

        // A player switched off mid-conversation has its routines stopped where they wait: it stops being
        // the running one, so that later conversations are not refused behind it.
        void OnDisable()
        {
            if (running == this)
                running = null;
            currentLine = null;
            pendingRewards = 0;
            // Their exits stop with the player: put away now, they would stand over the next conversation.
            foreach (SpeechBalloon balloon in leavingBalloons)
                ReleaseBalloon(balloon);
            leavingBalloons.Clear();
        }

        // Once per player; Run calls it too, so a player run before its first frame is ready.
        void StartUp()
        {
            if (started)
                return;
            started = true;
            for (int i = 0; i < kStartupObjects; ++i)
            {
                SpeechBalloon balloon = MakeBalloon();
                if (balloon)
                    freeBalloons.Add(balloon);
                ChoiceLabel answer = MakeAnswer();
                if (answer)
                    freeAnswers.Add(answer);
            }
            Hide(stage);
            Hide(choicePanel);
            Hide(leftPortrait);
            Hide(rightPortrait);
            Hide(resultPanel);
        }

        static void Hide(Component component)
        {
            if (component)
                component.gameObject.SetActive(false);
        }

        static void Show(Component component)
        {
            if (component)
                component.gameObject.SetActive(true);
        }

        SpeechBalloon MakeBalloon()
        {
            if (!balloonPrefab)
                return null;
            SpeechBalloon balloon = Instantiate(balloonPrefab) as SpeechBalloon;
            balloon.transform.SetParent(container ? container : transform, false);
            balloon.gameObject.SetActive(false);
            return balloon;
        }

        ChoiceLabel MakeAnswer()
        {
            if (!answerPrefab)
                return null;
            ChoiceLabel answer = Instantiate(answerPrefab) as ChoiceLabel;
            answer.transform.SetParent(container ? container : transform, false);
            answer.gameObject.SetActive(false);
            return answer;
        }

        // A balloon or label comes back as the prefab made it: a shift or a three-answer choice changed
        // its scale and text size.
        public SpeechBalloon TakeBalloon()
        {
            SpeechBalloon balloon;
            if (freeBalloons.Count > 0)
            {
                balloon = freeBalloons[freeBalloons.Count - 1];
                freeBalloons.RemoveAt(freeBalloons.Count - 1);
            }
            else
            {
                balloon = MakeBalloon();
            }
            if (balloon && balloonPrefab)
                balloon.transform.localScale = balloonPrefab.transform.localScale;
            return balloon;
        }

        public void ReleaseBalloon(SpeechBalloon balloon)
        {
            if (!balloon)
                return;
            Lerpwork.Kill(balloon.transform);
            balloon.gameObject.SetActive(false);
            if (!freeBalloons.Contains(balloon))
                freeBalloons.Add(balloon);
        }

        public ChoiceLabel TakeAnswer()
        {
            ChoiceLabel answer;
            if (freeAnswers.Count > 0)
            {
                answer = freeAnswers[freeAnswers.Count - 1];
                freeAnswers.RemoveAt(freeAnswers.Count - 1);
            }
            else
            {
                answer = MakeAnswer();
            }
            if (answer && answerPrefab && answer.text && answerPrefab.text)
            {
                answer.text.SetScale(answerPrefab.text.GetScale());
                answer.text.SetWrapWidth(answerPrefab.text.GetWrapWidth());
            }
            return answer;
        }

        public void ReleaseAnswer(ChoiceLabel answer)
        {
            if (!answer)
                return;
            Lerpwork.Kill(answer.transform);
            answer.gameObject.SetActive(false);
            if (!freeAnswers.Contains(answer))
                freeAnswers.Add(answer);
        }

        static Animation AnimationOf(SpeechBalloon balloon) { return balloon ? balloon.GetComponent<Animation>() : null; }

        static void PlayClip(Animation animation, string clip)
        {
            if (animation && animation.GetClip(clip))
                animation.Play(clip);
        }

        static IEnumerator WaitForClip(Animation animation)
        {
            while (animation && animation.isPlaying)
                yield return null;
        }

        static float ClipLength(Animation animation, string clip)
        {
            AnimationClip found = animation ? animation.GetClip(clip) : null;
            return found ? found.length : 0f;
        }

        void PlaySound(AudioClip clip, float delay)
        {
            SoundManager sound = SoundManager.GetInstance();
            if (clip && sound)
                sound.PlayClip(clip, 1f, false, delay, 128, SoundManager.EffectsGroup);
        }

        public IEnumerator ExitBalloon(SpeechBalloon balloon)
        {
            Animation animation = AnimationOf(balloon);
            leavingBalloons.Add(balloon);
            PlayClip(animation, BalloonClip.BalloonExit.ToString());
            yield return StartCoroutine(WaitForClip(animation));
            leavingBalloons.Remove(balloon);
            ReleaseBalloon(balloon);
        }

        public IEnumerator ExitAnswer(ChoiceLabel answer, string clip)
        {
            Animation animation = answer ? answer.animationComponent : null;
            PlayClip(animation, clip);
            yield return StartCoroutine(WaitForClip(animation));
            ReleaseAnswer(answer);
        }

        // Newest first in the list: the balloon at place mostShown - 1 leaves, the others rise by dy and
        // shrink, the newest also moving 10 outwards.
        public void ShiftBalloons(float dy)
        {
            for (int i = shownBalloons.Count - 1; i >= 0; --i)
            {
                SpeechBalloon balloon = shownBalloons[i];
                if (i == mostShownBalloons - 1)
                {
                    shownBalloons.RemoveAt(i);
                    StartCoroutine(ExitBalloon(balloon));
                    continue;
                }
                if (!balloon)
                    continue;
                Vector3 target = balloon.transform.localPosition + new Vector3(0, dy, 0);
                if (i == 0)
                {
                    PlayClip(AnimationOf(balloon), BalloonClip.BalloonShrink.ToString());
                    target.x += target.x >= 0 ? 10f : -10f;
                }
                Lerpwork.To(balloon.transform, 0.4f, new LerpworkParams()
                                                         .Prop("localPosition", target)
                                                         .Prop("localScale", new Vector3(0.92f, 0.92f, 1f))
                                                         .Ease((EaseKind)27));
            }
        }

        void ExitAllBalloons()
        {
            for (int i = shownBalloons.Count - 1; i >= 0; --i)
                StartCoroutine(ExitBalloon(shownBalloons[i]));
            shownBalloons.Clear();
        }

        public IEnumerator Run(Conversation played)
        {
            StartUp();
            conversation = played ?? new Conversation();
            linesById.Clear();
            foreach (ConversationLine line in Lines())
                if (line != null && line.id != null && !linesById.ContainsKey(line.id))
                    linesById.Add(line.id, line);
            if (conversation.intro)
            {
                Show(stage);
                PlayClip(stage, kIntroClip);
                yield return StartCoroutine(WaitForClip(stage));
            }
            lineIndex = 0;
            currentLine = LineAt(0);
            while (currentLine != null)
                yield return StartCoroutine(ShowLine(currentLine));
            ExitAllBalloons();
            if (conversation.intro)
            {
                PlayClip(stage, kOutroClip);
                yield return StartCoroutine(WaitForClip(stage));
                Hide(stage);
            }
            // Both portraits leave together; with both shown, the right one's clip sets the wait.
            float wait = 0f;
            if (leftPortrait && leftPortrait.gameObject.activeSelf)
            {
                string clip = PortraitClip.PortraitLeftExit.ToString();
                PlayClip(leftPortrait.animationComponent, clip);
                wait = ClipLength(leftPortrait.animationComponent, clip);
            }
            if (rightPortrait && rightPortrait.gameObject.activeSelf)
            {
                string clip = PortraitClip.PortraitRightExit.ToString();
                PlayClip(rightPortrait.animationComponent, clip);
                wait = ClipLength(rightPortrait.animationComponent, clip);
            }
            if (wait > 0f)
                yield return new WaitForSeconds(wait);
            Hide(leftPortrait);
            Hide(rightPortrait);
            while (pendingRewards > 0)
                yield return null;
        }

        List<ConversationLine> Lines()
        {
            return conversation != null && conversation.lines != null ? conversation.lines : new List<ConversationLine>();
        }

        ConversationLine LineAt(int index)
        {
            List<ConversationLine> lines = Lines();
            return index >= 0 && index < lines.Count ? lines[index] : null;
        }

        // Sets the next current line.
        IEnumerator ShowLine(ConversationLine line)
        {
            if (line.kind == ConversationLine.kSpeech)
                yield return StartCoroutine(PlaySpeechLine(line));
            else if (line.kind == ConversationLine.kChoice)
                yield return StartCoroutine(PlayChoiceLine(line));
            else
            {
                Debug.LogWarning("ConversationPlayer: line \"" + line.id + "\" of kind " + line.kind + " is skipped");
                NextLineAfter(line);
            }
        }

        void NextLineAfter(ConversationLine line)
        {
            if (line.end)
            {
                currentLine = null;
                return;
            }
            ++lineIndex;
            currentLine = LineAt(lineIndex);
        }
    }
}

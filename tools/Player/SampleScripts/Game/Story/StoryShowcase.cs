// The story scene's script: a tutorial hand and a dimmed screen, clear in a highlight, point at a
// step-sequence trigger (a second trigger is switched off mid-sequence first, and must not hold the next one
// back); the touch script's tap runs the step, an achievement banner slides in, a two-line conversation ends
// with a choice, and a level-up shows the level's reward and one drawn from the stat-boost pools until the
// touch script takes the second. At the end it reports that no sequence flag, conversation or input block is
// left. An ambience with its delays the wrong way round plays beside it all.
using System.Collections;
using Battle;
using Flow;
using NorvoEngine;
using Persistence.Social;
using SpriteToolkit;
using TimelineAnimation;
using World;

public class StoryShowcase : MonoBehaviour
{
    static readonly Color kTriggerColour = new Color(1f, 0.5f, 0.1f, 1f);
    static readonly Color kStepWaiting = new Color(0.5f, 0.5f, 0.5f, 1f);
    static readonly Color kStepDone = new Color(0.2f, 0.8f, 0.9f, 1f);
    static readonly Color kBannerColour = new Color(0.1f, 0.5f, 0.5f, 1f);
    static readonly Color kCardColour = new Color(0.9f, 0.8f, 0.2f, 1f);
    static readonly Color kDim = new Color(0f, 0f, 0f, 1f);
    const float kSquare = SampleConversationPlayer.kSquare;
    const string kStoryAchievement = "norvo.level_up";
    const string kMaskShader = "Shader \"Story/Highlight Mask\" { SubShader { Tags { \"Queue\" = \"Transparent-1\" } " +
                               "Pass { ColorMask 0 ZWrite On Cull Off } } }";

    public sp2dBitmapFont font;
    sp2dSpriteCollectionData squares;

    // A step of the trigger's sequence: half a second of work, then it is done and shows it.
    class StoryStep : WorldObject
    {
        public sp2dBaseSprite marker;
        public bool done;

        public override bool IsDone() { return done; }

        public override IEnumerator RunSequence()
        {
            yield return new WaitForSeconds(0.5f);
            done = true;
            if (marker)
                marker.SetColor(kStepDone);
        }
    }

    void Start()
    {
        squares = SampleSprites.WhiteSquares((int)kSquare);
        StartCoroutine(PlayStory());
    }

    sp2dTextMesh MakeText(string name, Transform parent, Vector3 at, int anchor, float scale = SampleTexts.kScale)
    {
        return SampleTexts.Make(font, name, parent, at, anchor, scale);
    }

    T MakeSquare<T>(string name, Transform parent, Vector3 at, Color colour, float width, float height)
        where T : sp2dBaseSprite
    {
        return SampleSquares.Make<T>(squares, kSquare, name, parent, at, colour, width, height);
    }

    TapSequenceTrigger MakeTrigger(string name, Vector3 at, out StoryStep step)
    {
        GameObject root = new GameObject(name);
        root.SetActive(false);
        root.transform.position = at;
        MakeSquare<sp2dSprite>("Button", root.transform, Vector3.zero, kTriggerColour, 60, 60);
        var trigger = root.AddComponent<TapSequenceTrigger>();
        trigger.progressKey = name;
        trigger.uiItem = root.AddComponent<sp2dUIItem>();
        root.AddComponent<BoxCollider>().size = new Vector3(60, 60, 1);
        step = new GameObject(name + " Step").AddComponent<StoryStep>();
        step.marker = MakeSquare<sp2dSprite>("Marker", step.transform, at + new Vector3(90, 0, 0), kStepWaiting, 40, 40);
        trigger.linkedObjects.Add(step);
        root.SetActive(true);
        return trigger;
    }

    TutorialHand MakeHand(Vector3 at)
    {
        GameObject root = new GameObject("Tutorial Hand");
        root.SetActive(false);
        root.transform.position = at;
        TutorialHand hand = root.AddComponent<TutorialHand>();
        hand.hand = MakeSquare<sp2dSprite>("Palm", root.transform, Vector3.zero, Color.white, 24, 30);
        hand.finger = MakeSquare<sp2dSprite>("Finger", root.transform, new Vector3(0, 24, 0), Color.white, 8, 20);
        hand.shadow = MakeSquare<sp2dSprite>("Shadow", root.transform, new Vector3(4, -4, 1), Color.white, 24, 30);
        hand.shadow.gameObject.SetActive(false);
        root.SetActive(true);
        hand.HandType = TutorialHandType.Point;
        hand.Direction = TutorialHandDirection.Authored;
        return hand;
    }

    TutorialHighlighter MakeHighlighter()
    {
        GameObject root = new GameObject("Tutorial Highlighter");
        root.SetActive(false);
        TutorialHighlighter highlighter = root.AddComponent<TutorialHighlighter>();
        highlighter.dimmer = MakeSquare<sp2dSprite>("Dimmer", root.transform, new Vector3(0, 0, 50), kDim, 960, 640);
        // The highlight masks, in front of the dimmer, write depth only and come before the sprites: the
        // dimmer is not drawn behind them.
        GameObject mask = new GameObject("Highlight Mask");
        mask.transform.SetParent(root.transform, false);
        mask.transform.localPosition = new Vector3(0, 0, 40);
        mask.AddComponent<MeshFilter>();
        var maskRenderer = mask.AddComponent("MeshRenderer") as Renderer;
        maskRenderer.material = new Material(kMaskShader);
        highlighter.templateMask = mask.AddComponent<sp2dUIMask>();
        root.SetActive(true);
        return highlighter;
    }

    void MakeBanner()
    {
        // Awake makes it the one banner; it stays hidden until shown.
        GameObject root = new GameObject("Banner");
        Toast toast = root.AddComponent<Toast>();
        root.SetActive(false);
        toast.displayTime = 2f;
        GameObject body = new GameObject("Body");
        body.transform.SetParent(root.transform, false);
        // The banner hangs under the camera that draws its layer: 20 units in front of it.
        body.transform.localPosition = new Vector3(0, 270, 20);
        MakeSquare<sp2dSprite>("Backing", body.transform, new Vector3(0, 0, 1), kBannerColour, 360, 60);
        toast.title = MakeText("Title", body.transform, new Vector3(0, 12, 0), sp2dTextAnchor.MiddleCenter);
        toast.description = MakeText("Text", body.transform, new Vector3(0, -14, 0), sp2dTextAnchor.MiddleCenter, 24f);
    }

    // The achievement tracker with its banner connected as the game's start-up connects it.
    void MakeTracker()
    {
        new GameObject("Achievements").AddComponent<AchievementTracker>();
        AchievementTracker.banner = Toast.Banner;
    }

    PlayerCharacter MakeMember()
    {
        GameObject holder = new GameObject("Hero");
        holder.SetActive(false);
        PlayerCharacter member = holder.AddComponent<PlayerCharacter>();
        member.character = Character.Hero;
        member.combatant = holder.AddComponent<BattleCharacter>();
        member.combatant.stats = holder.AddComponent<CharacterStats>();
        member.characterLevel = holder.AddComponent<CharacterLevel>();
        // Its first level-up offers level 2's attack bonus, and a defense boost from the stat-boost pools
        // fills the next card.
        LevelTable table = ScriptableObject.CreateInstance<LevelTable>();
        table.levels.Add(new LevelData { level = 2 });
        table.levels[1].rewards.Add(new LevelUpReward(1) {
            type = LevelUpRewardType.StatBonus, statKind = CharacterStatsType.Attack, amount = 2, offered = true });
        table.extraRewards3.Add(new LevelUpReward(30) {
            type = LevelUpRewardType.StatBoost, statKind = CharacterStatsType.Defense, amount = 1 });
        member.characterLevel.table = table;
        holder.SetActive(true);
        return member;
    }

    LevelUpPanel MakeLevelUpPanel()
    {
        GameObject root = new GameObject("Level Up");
        root.SetActive(false);
        // 30 units in front of the camera: the panel brings its cards 10 units nearer.
        root.transform.localPosition = new Vector3(0, 0, 20);
        LevelUpPanel panel = root.AddComponent<LevelUpPanel>();
        var cards = new RewardCard[3];
        for (int i = 0; i < 3; ++i)
        {
            GameObject holder = new GameObject("Card " + (i + 1));
            holder.transform.SetParent(root.transform, false);
            holder.transform.localPosition = new Vector3(-200 + 200 * i, 0, 0);
            RewardCard card = holder.AddComponent<RewardCard>();
            card.item = holder.AddComponent<sp2dUIItem>();
            holder.AddComponent<BoxCollider>().size = new Vector3(150, 180, 1);
            card.frame = MakeSquare<sp2dSprite>("Frame", holder.transform, new Vector3(0, 0, 1), kCardColour, 150, 180);
            card.statNameText = MakeText("Stat", holder.transform, new Vector3(0, 30, 0), sp2dTextAnchor.MiddleCenter);
            card.amountText = MakeText("Amount", holder.transform, new Vector3(0, -30, 0), sp2dTextAnchor.MiddleCenter);
            cards[i] = card;
        }
        panel.card1 = cards[0];
        panel.card2 = cards[1];
        panel.card3 = cards[2];
        panel.levelText = MakeText("Level", root.transform, new Vector3(0, 150, 0), sp2dTextAnchor.MiddleCenter);
        return panel;
    }

    // A background ambience whose delays are the wrong way round: it warns and plays with them raised.
    void MakeAmbience()
    {
        GameObject holder = new GameObject("Ambience");
        holder.SetActive(false);
        holder.AddComponent<AudioSource>();
        holder.AddComponent<AudioSource>();
        AmbientSoundPlayer ambience = holder.AddComponent<AmbientSoundPlayer>();
        ambience.clips.Add(AudioClip.Create("Wind", 44100 * 2, 1, 44100, false, false));
        ambience.delayMin = 1f;
        ambience.delayMax = 0.5f;
        ambience.loop = true;
        holder.SetActive(true);
    }

    static string CardText(RewardCard card)
    {
        return card.gameObject.activeSelf && card.GetReward() != null ? "reward " + card.GetReward().id : "no card";
    }

    static bool InputBlocked() { return InputBlocker.instance && InputBlocker.instance.IsBlocked(); }

    void Report(string what) { Debug.Log("Story showcase: " + what + " at frame " + Time.frameCount); }

    IEnumerator PlayStory()
    {
        TutorialHighlighter highlighter = MakeHighlighter();
        highlighter.ShowDimmer(0.4f);
        // Over the story trigger at (-300, 180): the dimmer keeps clear of it and a margin around it.
        var storyPlace = new GameObject("Story Highlight Place").transform;
        storyPlace.position = new Vector3(-300, 180, 0);
        highlighter.AddHighlight(storyPlace, sp2dUIQuad.Anchor.MiddleCenter, 120, 100);
        StoryStep interruptedStep;
        TapSequenceTrigger interrupted = MakeTrigger("Interrupted", new Vector3(250, 180, 0), out interruptedStep);
        StoryStep step;
        MakeTrigger("Story", new Vector3(-300, 180, 0), out step);
        TutorialHand hand = MakeHand(new Vector3(-300, 110, -1));
        MakeBanner();
        MakeTracker();
        MakeAmbience();
        yield return null;
        interrupted.TryRun();
        yield return null;
        interrupted.gameObject.SetActive(false);
        interruptedStep.marker.gameObject.SetActive(false);
        Report("the interrupted sequence left the busy flag " + (ExplorationFlags.sequenceRunning ? "set" : "clear"));

        while (!step.IsDone())
            yield return null;
        Report("the step sequence is done");
        hand.FadeOut(0.3f);
        highlighter.ClearHighlights();
        highlighter.Hide();
        // The achievement is unlocked anew on every run; the tracker shows it on the banner.
        PlayerPrefs.DeleteKey(kStoryAchievement);
        SocialSystem.UnlockAchievement(kStoryAchievement);
        Toast banner = Toast.GetInstance();
        Report("the banner shows the unlocked achievement " +
               (banner.gameObject.activeSelf ? banner.GetShown().text0 : "(none)"));

        ConversationPlayer player = SampleConversationPlayer.Make(squares, font);
        var conversation = new Conversation();
        conversation.lines.Add(new ConversationLine { id = "greeting", text = "The cave is near.", speaker = 0, side = 0 });
        var choice = new ConversationLine { id = "choice", kind = ConversationLine.kChoice };
        choice.answers.Add(new ConversationAnswer { text = "Go", id = "go" });
        choice.answers.Add(new ConversationAnswer { text = "Rest", id = "rest" });
        conversation.lines.Add(new ConversationLine { id = "question", text = "Shall we go?", speaker = 2, side = 1 });
        conversation.lines.Add(choice);
        Report("playing " + conversation.lines.Count + " lines");
        yield return StartCoroutine(player.Run(conversation));
        Report("the answer was '" + ConversationPlayer.GetLastAnswer() + "'");
        player.gameObject.SetActive(false);

        LevelUpPanel panel = MakeLevelUpPanel();
        PlayerCharacter member = MakeMember();
        panel.gameObject.SetActive(true);
        Coroutine presenting = StartCoroutine(panel.Present(member));
        Report("the level-up offers " + CardText(panel.card1) + ", " + CardText(panel.card2) + " and " +
               CardText(panel.card3));
        yield return presenting;
        panel.gameObject.SetActive(false);
        Report("the level-up took reward " + string.Join(",", member.characterLevel.progress.taken.ConvertAll(id => id.ToString()).ToArray()));
        Report("left: busy flag " + (ExplorationFlags.sequenceRunning ? "set" : "clear") + ", conversation " +
               (ConversationPlayer.GetRunning() ? "running" : "none") + ", input " + (InputBlocked() ? "blocked" : "free"));
    }
}

// The conversation scene's script: builds a conversation player (balloon and answer prefabs of plain
// tinted squares, the scene's font) and a collectibles panel whose purse is full, then plays two spoken
// lines and a choice of three answers; the touch script's taps move the lines on and pick an answer. The
// first answer heals the party's hero from 10 of 30 to full: its card's health bar slides from a third to
// the whole of its width.
using System.Collections;
using Battle;
using Flow;
using NorvoEngine;
using SpriteToolkit;
using World;

public class ConversationShowcase : MonoBehaviour
{
    static readonly Color kPanelColour = new Color(0.3f, 0.2f, 0.4f, 1f);
    static readonly Color kCardColour = new Color(0.1f, 0.3f, 0.6f, 1f);
    static readonly Color kHealthColour = new Color(0.9f, 0.2f, 0.2f, 1f);
    // The card's health bar at full health, in pixels.
    const float kBarWidth = 120f;
    const int kPurse = 12;
    const int kCaptureFramerate = 30;
    const float kSquare = SampleConversationPlayer.kSquare;

    public sp2dBitmapFont font;
    sp2dSpriteCollectionData squares;

    void Start()
    {
        // A fixed frame time at the player's own pace, so the screenshot frames catch the card's bar
        // mid-slide however loaded the machine is.
        Time.captureFramerate = kCaptureFramerate;
        squares = SampleSprites.WhiteSquares((int)kSquare);
        MakeCollectiblesPanel();
        MakeRewardedHero();
        StartCoroutine(PlayConversation());
    }

    T MakeSquare<T>(string name, Transform parent, Vector3 at, Color colour, float width, float height)
        where T : sp2dBaseSprite
    {
        return SampleSquares.Make<T>(squares, kSquare, name, parent, at, colour, width, height);
    }

    void MakeCollectiblesPanel()
    {
        GameObject root = new GameObject("Collectibles");
        root.SetActive(false);
        root.transform.position = new Vector3(380, 280, 0);
        CollectiblesPanel panel = root.AddComponent<CollectiblesPanel>();
        MakeSquare<sp2dSprite>("Backing", root.transform, new Vector3(20, 0, 1), kPanelColour, 120, 50);
        panel.countText = SampleTexts.Make(font, "Count", root.transform, Vector3.zero, sp2dTextAnchor.MiddleLeft, 56f);
        root.SetActive(true);
        InventoryState inventory = GameProgress.GetInstance().GetInventory();
        inventory.SetCurrencyCap(kPurse, false);
        inventory.SetCurrency(kPurse, false);
        panel.SetAutoHide(0);
    }

    // The exploration party's hero at a third of its health, and the pooled card that shows a reward.
    void MakeRewardedHero()
    {
        GameObject level = new GameObject("Level");
        level.SetActive(false);
        level.AddComponent<LevelLayout>();
        ExplorationManager party = level.AddComponent<ExplorationManager>();
        level.SetActive(true);
        GameObject heroObject = new GameObject("Hero");
        heroObject.SetActive(false);
        PlayerCharacter hero = heroObject.AddComponent<PlayerCharacter>();
        hero.character = Character.Hero;
        hero.combatant = heroObject.AddComponent<BattleCharacter>();
        hero.combatant.stats = heroObject.AddComponent<CharacterStats>();
        heroObject.SetActive(true);
        hero.combatant.stats.values.maxHP = 30;
        hero.combatant.stats.SetHP(10);
        party.membersByCharacter[Character.Hero] = hero;

        GameObject card = new GameObject(ConversationPlayer.kCardPrefab);
        card.SetActive(false);
        MakeSquare<sp2dSprite>("Backing", card.transform, new Vector3(0, 0, 1), kCardColour, 150, 40);
        // At the squares' own scale: the bar's width is in its dimensions.
        sp2dNineSliceSprite bar = MakeSquare<sp2dNineSliceSprite>("Health", card.transform, new Vector3(-kBarWidth / 2, 0, 0),
                                                                  kHealthColour, kSquare, kSquare);
        bar.Anchor = sp2dTextAnchor.MiddleLeft;
        bar.SetDimensions(new Vector2(kBarWidth, 12));
        var widget = card.AddComponent<CharacterHealthWidget>();
        widget.healthBar = bar.gameObject.AddComponent<GaugeBar>();
        widget.healthBar.sprite = bar;
        GameObject poolObject = new GameObject("Pool");
        poolObject.SetActive(false);
        poolObject.AddComponent<ObjectPool>().preloads.Add(new PoolPreloadEntry { prefab = card, count = 1 });
        poolObject.SetActive(true);
    }

    IEnumerator PlayConversation()
    {
        ConversationPlayer player = SampleConversationPlayer.Make(squares, font);
        var conversation = new Conversation();
        conversation.lines.Add(new ConversationLine { id = "greeting", text = "Hello there!", speaker = 0, side = 0 });
        conversation.lines.Add(new ConversationLine { id = "question", text = "Where to now?", speaker = 2, side = 1 });
        var choice = new ConversationLine { id = "choice", kind = ConversationLine.kChoice };
        choice.answers.Add(new ConversationAnswer { text = "Cave", id = "cave", characterKey = "Hero", health = 20 });
        choice.answers.Add(new ConversationAnswer { text = "Town", id = "town" });
        choice.answers.Add(new ConversationAnswer { text = "Sea", id = "sea", end = true });
        conversation.lines.Add(choice);
        Debug.Log("Conversation showcase: playing " + conversation.lines.Count + " lines");
        yield return StartCoroutine(player.Run(conversation));
        Debug.Log("Conversation showcase: the answer was '" + ConversationPlayer.GetLastAnswer() + "'");
        PlayerCharacter hero = ConversationPlayer.FindPartyMember("Hero");
        Debug.Log("Conversation showcase: the hero has " + hero.combatant.stats.values.currentHP + " health");
    }
}

// The game's title scene, drawn from the game's sprites: three pages of 960 pixels side by side that the
// camera's pager swipes between (the floor tiles, the wall with the game's title, the chooser's page in
// shade), the hero as the walker (standing and walking by its idle and walk timelines), and the level
// chooser on the third page: a HUD frame with the chooser's line and the door of the chapter's first
// level. The title screen controller runs the intro
// (a white overlay fades out, the terms are asked for) and the two loops from the synthesised sounds;
// a tap on the open chooser starts its first level through the loading scene. Says what happens.
using System;
using System.Collections.Generic;
using Battle;
using Flow;
using NorvoEngine;
using SpriteToolkit;
using TimelineAnimation;
using World;

public class GameTitleShowcase : MonoBehaviour
{
    const float kPageSize = 960f;
    const float kPixelsAUnit = 64f; // texels of the game's sprites and fonts a unit of their quads
    const int kFloorSprite = 12;
    const int kWallSprite = 13;
    const int kDoorSprite = 14;
    const int kHudFrameSprite = 17;
    const int kWhiteSprite = 19;
    const int kHeroSprite = 0;
    const float kHeroPixels = 128f;
    // The hero's timelines lay a 64-texel image on a 128-texel composition, its centre half an image
    // left of and above the clip's origin: 64 texels a unit of the clip, which is scaled to 128 pixels a
    // unit (as large as the still hero) and moved by as much the other way, so the image stands centred
    // on the walker.
    static readonly Vector3 kClipPlace = new Vector3(64f, -64f, 0f);
    static readonly Vector2 kChooserSize = new Vector2(480f, 320f);

    public sp2dSpriteCollectionData collection;
    public sp2dBitmapFont font;
    public sp2dBitmapFont arabicFont;
    public TextAsset heroIdle;
    public TextAsset heroWalk;
    public AudioClip titleLoop;
    public AudioClip firstPageLoop;

    SwipePager pager;
    TitleScreenController title;
    PopupPanel popup;
    Camera view;
    bool reportedTerms;
    bool reportedWalk;
    bool reportedStride;
    bool reportedChooser;
    bool chosen;

    void Awake()
    {
        view = Camera.main;
        SoundManager sound = SoundManager.GetInstance();
        if (titleLoop)
            sound.AddClip(titleLoop, TitleScreenController.kTitleLoopClip);
        if (firstPageLoop)
            sound.AddClip(firstPageLoop, TitleScreenController.kFirstPageLoopClip);
        // The chooser's results index the level registry, which the title needs loaded.
        if (!(Resources.Load("Battle/LevelRegistry", typeof(LevelRegistry)) as LevelRegistry))
            Debug.LogError("GameTitleShowcase: the level registry cannot be loaded");

        MakeTiles("Page 0", null, kFloorSprite, new Vector3(0f, 0f, 5f), new Vector2(kPageSize, 640f), Color.white);
        MakeTiles("Page 1", null, kWallSprite, new Vector3(kPageSize, 0f, 5f), new Vector2(kPageSize, 640f), Color.white);
        MakeTiles("Page 2", null, kWallSprite, new Vector3(2 * kPageSize, 0f, 5f), new Vector2(kPageSize, 640f),
                  new Color(0.55f, 0.5f, 0.8f, 1f));
        MakeLine("Game Title", null, new Vector3(kPageSize, 200f, 0f), "game_title", 1.5f);

        pager = SampleTitle.MakePager(view, kPageSize);
        // The view opens on the main page.
        pager.SetPage(TitleScreenController.mainPage);

        var walkerObject = new GameObject("Walker");
        walkerObject.transform.position = new Vector3(kPageSize - 250f, -150f, 0f);
        CharacterAnimationController walker = walkerObject.AddComponent<CharacterAnimationController>();
        CharacterFacing walkerFacing = walkerObject.AddComponent<CharacterFacing>();
        walkerFacing.animationController = walker;
        walkerFacing.mirrorOnTurn = true;
        if (heroIdle && heroWalk)
        {
            AddWalkerClip(walker, TitleScreenController.kIdleClip, heroIdle, true);
            AddWalkerClip(walker, TitleScreenController.kWalkClip, heroWalk, true);
            // The hero's cheer, played once as the chosen level starts.
            var cheer = Resources.Load("Timelines/HeroVictory", typeof(TextAsset)) as TextAsset;
            if (cheer)
                AddWalkerClip(walker, TitleScreenController.kStartClip, cheer, false);
            else
                Debug.LogError("GameTitleShowcase: the hero's victory timeline is missing; the walker does not cheer at the start");
            walker.ValidateClips(); // the first clip, idle, is the default and the only one shown
            walker.BuildClipTable();
            walker.Play(TitleScreenController.kIdleClip, true, true, false);
            walker.ClipStarted += played => Console.WriteLine("Title: the walker plays " + played.CurrentClip.name +
                                                              " (frame " + Time.frameCount + ")");
        }
        else
        {
            Debug.LogError("GameTitleShowcase: the hero's idle or walk timeline is missing; the walker stands still");
            MakeSprite("Walker look", walkerObject.transform, kHeroSprite, Vector3.zero, new Vector2(kHeroPixels, kHeroPixels),
                       Color.white);
        }

        var popupObject = new GameObject("Level chooser");
        popupObject.SetActive(false);
        popupObject.transform.position = new Vector3(2 * kPageSize + 120f, 60f, 0f);
        MakeFrame("Chooser frame", popupObject.transform, kChooserSize);
        MakeLine("Chooser line", popupObject.transform, new Vector3(0f, 110f, -1f), "chooser_title", 1f);
        MakeSprite("Chooser door", popupObject.transform, kDoorSprite, new Vector3(0f, -20f, -1f),
                   new Vector2(160f, 160f), Color.white);
        popup = popupObject.AddComponent<PopupPanel>();

        var overlayObject = new GameObject("Overlay");
        overlayObject.transform.SetParent(view.transform, false);
        overlayObject.transform.localPosition = new Vector3(0f, 0f, 2f);
        sp2dSprite overlay = MakeSprite("Overlay look", overlayObject.transform, kWhiteSprite, Vector3.zero,
                                        new Vector2(kPageSize, 640f), Color.white);
        var startObject = new GameObject("Start overlay");
        startObject.transform.SetParent(view.transform, false);
        startObject.transform.localPosition = new Vector3(0f, 0f, 1f);
        sp2dSprite startOverlay = MakeSprite("Start overlay look", startObject.transform, kWhiteSprite, Vector3.zero,
                                             new Vector2(kPageSize, 640f), new Color(1f, 1f, 1f, 0f));

        var titleObject = new GameObject("TitleScreenController");
        titleObject.SetActive(false);
        title = titleObject.AddComponent<TitleScreenController>();
        title.pager = pager;
        title.popup = popup;
        title.popupHost = titleObject.AddComponent<TitlePopupHost>();
        title.walker = walker;
        title.walkerFacing = walkerFacing;
        title.overlay = overlay;
        title.startOverlay = startOverlay;
        title.mainSpot = walkerObject.transform.position;
        title.popupSpot = new Vector3(2 * kPageSize - 300f, -150f, 0f);
        titleObject.SetActive(true);
    }

    void Update()
    {
        if (!reportedTerms && TitleScreenController.TermsAccepted())
        {
            reportedTerms = true;
            Console.WriteLine("Title: the terms were accepted, swipes " + (pager.IsInputEnabled() ? "on" : "off"));
        }
        if (!reportedWalk && title.IsWalking())
        {
            reportedWalk = true;
            Console.WriteLine("Title: the walker heads for page " + pager.GetCurrentPage());
        }
        if (!reportedStride && title.walker.IsPlayingClip(TitleScreenController.kWalkClip))
            reportedStride = ReportShown(title.walker, "walk");
        if (!reportedChooser && popup.gameObject.activeSelf)
        {
            reportedChooser = true;
            Console.WriteLine("Title: the level chooser is open");
        }
        if (!chosen && popup.gameObject.activeSelf && Input.GetMouseButtonUp(0) && OnChooser(Input.mousePosition))
            Choose(0);
    }

    // A clip of the walker: the timeline drawn from the game's sprites under the controller.
    void AddWalkerClip(CharacterAnimationController walker, string clipName, TextAsset timeline, bool loops)
    {
        CharacterAnimation clip = GameSprites.AddTimelineClip(walker, collection, clipName, timeline, kHeroPixels, loops);
        clip.transform.localPosition = kClipPlace; // the controller stands a clip it adds on its origin
    }

    // Says which sprites the walker's playing clip shows; false while it shows none yet.
    static bool ReportShown(CompAnimationController walker, string clipName)
    {
        var shown = new List<string>();
        foreach (sp2dBaseSprite sprite in walker.CurrentClip.animation.GetComponentsInChildren<sp2dBaseSprite>())
            if (sprite.gameObject.activeInHierarchy && sprite.GetCurrentSpriteDef() != null)
                shown.Add(sprite.GetCurrentSpriteDef().name);
        if (shown.Count == 0)
            return false;
        Console.WriteLine("Title: the walker's " + clipName + " shows " + string.Join(", ", shown.ToArray()));
        return true;
    }

    bool OnChooser(Vector3 screenPoint)
    {
        Vector3 point = view.ScreenToWorldPoint(screenPoint) - popup.transform.position;
        return Mathf.Abs(point.x) <= kChooserSize.x / 2f && Mathf.Abs(point.y) <= kChooserSize.y / 2f;
    }

    void Choose(int result)
    {
        chosen = true;
        LevelRegistry registry = LevelRegistry.Instance;
        Level level = registry && result < registry.levels.Count ? registry.levels[result] : null;
        Console.WriteLine("Title: the chooser starts " + (level ? level.label + " (" + level.levelKey + ")" : "no level"));
        popup.OnPageLevelChosen(level);
    }

    // A holder of a mesh at the position in its parent, or in the world without one.
    static GameObject MakeHolder(string name, Transform parent, Vector3 position)
    {
        var look = new GameObject(name);
        if (parent)
            look.transform.SetParent(parent, false);
        look.transform.localPosition = position;
        look.AddComponent<MeshFilter>();
        look.AddComponent("MeshRenderer");
        return look;
    }

    sp2dSprite MakeSprite(string name, Transform parent, int spriteId, Vector3 position, Vector2 size, Color colour)
    {
        GameObject look = MakeHolder(name, parent, position);
        sp2dSprite sprite = sp2dSprite.AddComponent<sp2dSprite>(look, collection, spriteId);
        sprite.SetScale(new Vector3(size.x, size.y, 1f)); // a sprite's quad is a unit across
        sprite.SetColor(colour);
        return sprite;
    }

    // Fills the size (pixels) with copies of the sprite, each as large as it was drawn.
    void MakeTiles(string name, Transform parent, int spriteId, Vector3 position, Vector2 size, Color colour)
    {
        GameObject look = MakeHolder(name, parent, position);
        sp2dRepeatingSprite tiles = sp2dSprite.AddComponent<sp2dRepeatingSprite>(look, collection, spriteId);
        tiles.anchor = 4;
        tiles.dimensions = size;
        tiles.SetScale(new Vector3(kPixelsAUnit, kPixelsAUnit, 1f));
        tiles.SetColor(colour);
    }

    void MakeFrame(string name, Transform parent, Vector2 size)
    {
        GameObject look = MakeHolder(name, parent, Vector3.zero);
        sp2dNineSliceSprite frame = sp2dSprite.AddComponent<sp2dNineSliceSprite>(look, collection, kHudFrameSprite);
        frame.anchor = 4;
        frame.dimensions = size;
        frame.SetScale(new Vector3(kPixelsAUnit, kPixelsAUnit, 1f));
    }

    void MakeLine(string name, Transform parent, Vector3 position, string key, float size)
    {
        GameObject look = MakeHolder(name, parent, position);
        sp2dTextMesh line = look.AddComponent<sp2dTextMesh>();
        bool arabic = arabicFont && Language.GetCurrentLanguage() == LanguageCode.AR;
        line.SetFont(arabic ? arabicFont : font);
        line.SetAnchor(sp2dTextAnchor.MiddleCenter);
        line.SetScale(new Vector3(kPixelsAUnit * size, kPixelsAUnit * size, 1f));
        line.SetColor(new Color(1f, 0.95f, 0.8f, 1f));
        line.SetText(Language.GetText(key));
    }
}

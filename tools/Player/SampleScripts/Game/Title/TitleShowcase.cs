// The title scene: three pages of 960 units side by side (green, blue, purple) that the camera's pager
// swipes between, a yellow walker standing on the first page, and a grey level chooser that opens on the
// third. The title screen controller runs the intro: a white overlay fades out and the terms of service
// are asked for (off iOS the plug-in's stand-in accepts them); two synthesised loops cross-fade between
// the first and the main page. Says what happens.
using System;
using Battle;
using Flow;
using NorvoEngine;
using SpriteToolkit;
using TimelineAnimation;
using World;

public class TitleShowcase : MonoBehaviour
{
    const float kPageSize = 960f;

    sp2dSpriteCollectionData collection;
    SwipePager pager;
    TitleScreenController title;
    bool reportedTerms;
    bool reportedWalk;

    void Awake()
    {
        collection = SampleSprites.WhiteSquares(SampleSquares.kPixels);
        // The two loops: a low hum for the title, a higher one for the first page.
        SoundManager sound = SoundManager.GetInstance();
        sound.AddClip(Tone(TitleScreenController.kTitleLoopClip, 220f), TitleScreenController.kTitleLoopClip);
        sound.AddClip(Tone(TitleScreenController.kFirstPageLoopClip, 330f), TitleScreenController.kFirstPageLoopClip);
        var colours = new[] { new Color(0.2f, 0.5f, 0.25f, 1f), new Color(0.2f, 0.3f, 0.6f, 1f),
                              new Color(0.45f, 0.25f, 0.55f, 1f) };
        for (int page = 0; page < colours.Length; ++page)
            MakeSquare("Page " + page, null, new Vector3(kPageSize * page, 0f, 5f), new Vector2(kPageSize, 640f),
                       colours[page]);

        Camera view = Camera.main;
        pager = SampleTitle.MakePager(view, kPageSize);

        var walkerObject = new GameObject("Walker");
        walkerObject.transform.position = new Vector3(-250f, -150f, 0f);
        MakeSquare("Walker look", walkerObject.transform, Vector3.zero, new Vector2(60f, 90f),
                   new Color(1f, 0.85f, 0.2f, 1f));
        CompAnimationController walker = walkerObject.AddComponent<CompAnimationController>();

        var popupObject = new GameObject("Level chooser");
        popupObject.SetActive(false);
        popupObject.transform.position = new Vector3(2 * kPageSize, 60f, 0f);
        MakeSquare("Chooser look", popupObject.transform, Vector3.zero, new Vector2(400f, 300f),
                   new Color(0.8f, 0.8f, 0.8f, 1f));
        PopupPanel popup = popupObject.AddComponent<PopupPanel>();

        var overlayObject = new GameObject("Overlay");
        sp2dSprite overlay = MakeSquare("Overlay look", overlayObject.transform, Vector3.zero,
                                        new Vector2(kPageSize, 640f), Color.white);
        overlayObject.transform.SetParent(view.transform, false);
        overlayObject.transform.localPosition = new Vector3(0f, 0f, 2f);

        var titleObject = new GameObject("TitleScreenController");
        titleObject.SetActive(false);
        title = titleObject.AddComponent<TitleScreenController>();
        title.pager = pager;
        title.popup = popup;
        title.popupHost = titleObject.AddComponent<TitlePopupHost>();
        title.walker = walker;
        title.walkerFacing = walkerObject.AddComponent<CharacterFacing>();
        title.overlay = overlay;
        title.mainSpot = walkerObject.transform.position;
        title.popupSpot = new Vector3(2 * kPageSize - 250f, -150f, 0f);
        titleObject.SetActive(true);
    }

    void Update()
    {
        if (!reportedTerms && PlayerPrefs.GetInt(TitleScreenController.kTermsKey) == 1)
        {
            reportedTerms = true;
            Console.WriteLine("Title: the terms were accepted, swipes " + (pager.IsInputEnabled() ? "on" : "off"));
        }
        if (!reportedWalk && title.IsWalking())
        {
            reportedWalk = true;
            Console.WriteLine("Title: the walker heads for page " + pager.GetCurrentPage());
        }
    }

    // A second of a soft sine tone, which loops without a click.
    static AudioClip Tone(string name, float hertz)
    {
        const int rate = 22050;
        var samples = new float[rate];
        for (int i = 0; i < samples.Length; ++i)
            samples[i] = 0.2f * Mathf.Sin(2f * (float)System.Math.PI * hertz * i / rate);
        AudioClip clip = AudioClip.Create(name, rate, 1, rate, false, false);
        clip.SetData(samples, 0);
        return clip;
    }

    sp2dSprite MakeSquare(string name, Transform parent, Vector3 position, Vector2 size, Color colour)
    {
        return SampleSquares.Make(collection, name, parent, position, size, colour);
    }
}

// The loading scene's watch: it gives the scene's loading screen its cover (a white square over the
// screen) and its art (an orange square), then watches each frame, after every update, what the screen
// shows while it brings in the next scene: whether the cover is clear while that scene loads, whether
// the scene's objects (its root carries the scene's name) appear only once the loading camera is off,
// the cover's colour just before the loading objects go. Says what it saw, one line each, and goes too.
using System;
using NorvoEngine;
using SpriteToolkit;
using World;

public class LoadingWatch : MonoBehaviour
{
    const int kSpritePixels = 16;

    public LoadingScreen screen;
    sp2dBaseSprite cover;
    Camera loadingCamera;
    string scene;
    Color lastCover = Color.white;
    bool uncovered;
    bool coveredDuringLoad;
    bool arrived;

    void Awake()
    {
        if (!screen)
        {
            Debug.LogError("LoadingWatch: no loading screen to watch");
            enabled = false;
            return;
        }
        sp2dSpriteCollectionData squares = SampleSprites.WhiteSquares(kSpritePixels);
        screen.fadeSprite = MakeSquare("Loading cover", squares, new Vector3(0f, 0f, 1f), new Vector2(2000f, 1400f), Color.white);
        screen.loadingArt = MakeSquare("Loading art", squares, new Vector3(0f, 0f, 2f), new Vector2(80f, 80f),
                                       new Color(1f, 0.6f, 0.1f, 1f)).transform;
        cover = screen.fadeSprite;
        loadingCamera = screen.loadingCamera ? screen.loadingCamera.GetComponent<Camera>() : null;
    }

    sp2dSprite MakeSquare(string name, sp2dSpriteCollectionData squares, Vector3 at, Vector2 size, Color colour)
    {
        var look = new GameObject(name);
        look.transform.position = at;
        look.AddComponent<MeshFilter>();
        look.AddComponent("MeshRenderer");
        sp2dSprite sprite = sp2dSprite.AddComponent<sp2dSprite>(look, squares, 0);
        sprite.SetScale(new Vector3(size.x / kSpritePixels, size.y / kSpritePixels, 1f));
        sprite.SetColor(colour);
        return sprite;
    }

    static string Describe(Color c)
    {
        return string.Format(System.Globalization.CultureInfo.InvariantCulture, "{0:0.00} {1:0.00} {2:0.00} {3:0.00}", c.r,
                             c.g, c.b, c.a);
    }

    void LateUpdate()
    {
        if (scene == null)
            scene = LoadingScreen.nextScene;
        if (!cover)
        {
            Console.WriteLine("Loading watch: the cover was " + Describe(lastCover) + " just before the loading objects went");
            Destroy(gameObject);
            return;
        }
        Color now = cover.GetColor();
        if (!arrived && now.a < 0.002f)
            uncovered = true;
        else if (!arrived && uncovered)
            coveredDuringLoad = true;
        if (!arrived && GameObject.Find(scene))
        {
            arrived = true;
            bool allowed = !loadingCamera || !loadingCamera.enabled;
            Console.WriteLine("Loading watch: " + scene + "'s objects appeared " +
                              (allowed ? "once activation was allowed" : "before activation was allowed"));
            Console.WriteLine("Loading watch: the cover was " +
                              (uncovered && !coveredDuringLoad ? "clear" : "not clear") + " while " + scene + " loaded");
        }
        lastCover = now;
    }
}

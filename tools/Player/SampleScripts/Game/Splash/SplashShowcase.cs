// The splash scene: a white square logo in the middle of the dark screen, faded in, held and faded out
// by the splash screen while the title scene loads. Says when it starts.
using System;
using Battle;
using NorvoEngine;
using SpriteToolkit;

public class SplashShowcase : MonoBehaviour
{
    const int kSpritePixels = 16;

    void Awake()
    {
        var look = new GameObject("Logo");
        look.AddComponent<MeshFilter>();
        look.AddComponent("MeshRenderer");
        sp2dSprite logo = sp2dSprite.AddComponent<sp2dSprite>(look, SampleSprites.WhiteSquares(kSpritePixels), 0);
        logo.SetScale(new Vector3(200f / kSpritePixels, 200f / kSpritePixels, 1f));
        logo.SetColor(new Color(1f, 1f, 1f, 0f));
        SplashScreen splash = look.AddComponent<SplashScreen>();
        splash.logo = logo;
        Console.WriteLine("Splash: fading the logo while " + SplashScreen.kNextScene + " loads");
    }
}

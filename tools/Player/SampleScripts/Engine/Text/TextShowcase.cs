// Fills the text scene from the localisation service: the title and paragraph in the current language,
// a large word coloured by an inline code, an Arabic greeting shaped for display, and a sign whose
// texture follows the language. Says which language it started in.
using ArabicSupport;
using Flow;
using NorvoEngine;
using SpriteToolkit;

public class TextShowcase : MonoBehaviour
{
    // "Hello world" in Arabic, logical order.
    const string kArabicGreeting = "\u0645\u0631\u062D\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645";

    public sp2dTextMesh title;
    public sp2dTextMesh paragraph;
    public sp2dTextMesh colouredWord;
    public sp2dTextMesh arabicLine;
    public Texture2D sign;

    void Start()
    {
        title.SetText(Language.GetText("title"));
        paragraph.SetText(Language.GetText("paragraph"));
        colouredWord.SetText("^cf00fI");
        arabicLine.SetText(ArabicShaper.Shape(kArabicGreeting, false, false));
        ShowSign();
        Debug.Log("Text showcase: " + Language.GetCurrentLanguage() + ", title '" + Language.GetText("title") + "'");
    }

    // A sprite of the sign's texture; its renderer's material takes the language's texture.
    void ShowSign()
    {
        sp2dSpriteCollectionData collection = sp2dRuntimeCollectionBuilder.CreateFromTexture(
            sign, sp2dCollectionSizeSettings.FromPixelsPerMeter(8), new Rect(0, 0, sign.width, sign.height),
            new Vector2(sign.width / 2, sign.height / 2));
        var signObject = new GameObject("Sign");
        signObject.AddComponent<MeshFilter>();
        signObject.AddComponent("MeshRenderer");
        sp2dSprite.AddComponent(signObject, collection, 0);
        signObject.transform.position = new Vector3(-5, -3, 0);
        var localized = signObject.AddComponent<LocalizedTexture>();
        localized.target = signObject.GetComponent<Renderer>();
        localized.Refresh();
    }
}

// A battle banner of the object pool: a character timeline whose band layer, drawn from the game's
// sprites, slides or fades in and out, and the banner's line from the current language's table riding on
// the band. A timeline layer draws sprites only, so the line is a text mesh under the band's layer object,
// made once the timeline has built its layers; its alpha follows the band's every frame.
using Flow;
using NorvoEngine;
using SpriteToolkit;
using TimelineAnimation;

public class GameBanner : MonoBehaviour
{
    public const string kBandLayer = "banner_band";
    const float kLinePixels = 72f;
    const float kLineDepth = -1f; // world units in front of the band's sprite

    public sp2dBitmapFont font;
    public string textKey = "";
    public Color textColour = Color.white;

    CompositeAnimation banner;
    ImageLayer band;
    sp2dTextMesh line;
    float lineScaleZ = 1f;

    // The layers exist from the timeline's wake-up on; after every component has woken is early enough
    // and does not depend on their order.
    void LateUpdate()
    {
        if (!line && !MakeLine())
            return;
        // The band's sprite sits at its layer's depth, in front of or behind the layer object.
        Vector3 at = line.transform.localPosition;
        at.z = band.content ? band.content.localPosition.z + kLineDepth / lineScaleZ : kLineDepth / lineScaleZ;
        line.transform.localPosition = at;
        Color shown = textColour;
        shown.a *= band.alpha;
        line.SetColor(shown);
        line.SetColor2(shown);
    }

    bool MakeLine()
    {
        if (!banner)
            banner = GetComponent<CompositeAnimation>();
        band = banner ? banner.GetLayerObjectByName(kBandLayer) as ImageLayer : null;
        if (!band)
            return false;
        Transform holder = band.GetCachedTransform();
        Vector3 scale = CompositeAnimation.GetWorldScale(holder);
        lineScaleZ = scale.z != 0f ? scale.z : 1f;
        line = GameGuardHallBattle.MakeText(font, "Banner Line", holder, Vector3.zero, kLinePixels, textColour);
        line.transform.localScale = new Vector3(1f / scale.x, 1f / scale.y, 1f);
        line.SetText(Language.GetText(textKey));
        return true;
    }
}

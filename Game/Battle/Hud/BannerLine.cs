using NorvoEngine;
using SpriteToolkit;
using TimelineAnimation;

namespace Battle
{
    // A battle banner's line riding its band. The banner's timeline draws the band, a layer it builds
    // for itself (clearing the banner's children as it does), so the line is a prefab of its own (a
    // localized text line), made under the banner once the layer exists: it keeps to the band's place,
    // a step in front of it, and fades with it. A rebuilt timeline takes the line with it; the next
    // frame makes it again.
    public class BannerLine : MonoBehaviour
    {
        public CompositeAnimation banner; // taken from the banner's own object when unset
        public string layerName = "banner_band";
        public GameObject linePrefab;
        public float depth = -1f; // world units in front of the band
        GameObject line;
        sp2dTextMesh text;
        ImageLayer band;
        Color colour;
        float shownAlpha = -1f;

        // After every component's update: the timeline has placed its layers for the frame.
        void LateUpdate()
        {
            if (!banner)
                banner = GetComponent<CompositeAnimation>();
            if (!band && banner)
                band = banner.GetLayerObjectByName(layerName) as ImageLayer;
            if (!band || (!line && !MakeLine()))
                return;
            Transform place = band.content ? band.content : band.GetCachedTransform();
            Vector3 at = place.position;
            line.transform.position = new Vector3(at.x, at.y, at.z + depth);
            if (text)
                FadeWithBand();
        }

        bool MakeLine()
        {
            if (!linePrefab)
                return false;
            line = Instantiate(linePrefab) as GameObject;
            line.name = linePrefab.name;
            Transform placed = line.transform;
            Vector3 own = placed.localScale;
            Vector3 banners = transform.lossyScale;
            placed.SetParent(transform, false);
            // The banner's scale is the timeline's (its pixels a unit); the line keeps its own size.
            placed.localScale = new Vector3(banners.x != 0f ? own.x / banners.x : own.x,
                                            banners.y != 0f ? own.y / banners.y : own.y, own.z);
            text = line.GetComponent<sp2dTextMesh>();
            if (text)
                colour = text.GetColor();
            shownAlpha = -1f;
            return true;
        }

        void FadeWithBand()
        {
            float alpha = band.visible ? band.alpha : 0f;
            if (alpha == shownAlpha)
                return;
            shownAlpha = alpha;
            Color shown = colour;
            shown.a *= alpha;
            text.SetColor(shown);
            text.SetColor2(shown);
        }
    }
}

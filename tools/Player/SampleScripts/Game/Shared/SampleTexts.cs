// The samples' text lines in the scene's font: an em of the font's 48 pixels is about 0.75 units high,
// so a scale of 36 makes texts of about 20 screen pixels under a camera of one unit a pixel.
using NorvoEngine;
using SpriteToolkit;

public static class SampleTexts
{
    public const float kScale = 36f;

    public static sp2dTextMesh Make(sp2dBitmapFont font, string name, Transform parent, Vector3 at, int anchor,
                                    float scale = kScale)
    {
        var holder = new GameObject(name);
        holder.transform.SetParent(parent, false);
        holder.transform.localPosition = at;
        holder.AddComponent<MeshFilter>();
        holder.AddComponent("MeshRenderer");
        sp2dTextMesh text = holder.AddComponent<sp2dTextMesh>();
        text.SetFont(font);
        text.SetAnchor(anchor);
        text.SetScale(new Vector3(scale, scale, 1f));
        text.SetMaxCharacters(64);
        return text;
    }
}

// Paints a grid of solid colours, describes its cells in atlas text, builds a sprite collection from
// them at run time and shows its red-green pair mirrored. Says how large a pixel is by its camera's
// game camera.
using System;
using NorvoEngine;
using SpriteToolkit;
using World;

public class SpriteShowcase : MonoBehaviour
{
    // One cell of the grid, in pixels; 16 pixels a unit.
    const int kCell = 16;
    static readonly Color32[] kCellColours = { new Color32(255, 0, 0, 255), new Color32(0, 255, 0, 255),
                                               new Color32(0, 0, 255, 255), new Color32(255, 255, 0, 255) };
    static readonly string[] kCellNames = { "red", "green", "blue", "yellow" };

    void Start()
    {
        Texture2D grid = PaintGrid();
        sp2dSpriteCollectionData collection = sp2dRuntimeCollectionBuilder.CreateFromAtlasText(
            sp2dCollectionSizeSettings.FromPixelsPerMeter(kCell), DescribeGrid(), grid);
        if (!collection)
        {
            Console.WriteLine("Sprite showcase: no collection");
            return;
        }
        collection.collectionName = "Colour Grid";

        // Red then green, left to right; mirrored, green comes first.
        sp2dSprite mirrored = Show(collection, "pair", new Vector3(2.5f, 2f, 0));
        mirrored.SetScale(new Vector3(1.5f, 1.5f, 1f));
        mirrored.SetFlipX(true);
        Console.WriteLine("Sprite showcase: " + collection.GetCount() + " sprites from atlas text");
        GameCamera gameCamera = GameCamera.FindByLayer(gameObject.layer);
        if (gameCamera)
            Console.WriteLine(string.Format(System.Globalization.CultureInfo.InvariantCulture,
                                            "Sprite showcase: a pixel is {0:0.000} units", gameCamera.GetSizeAtDistance(10)));
    }

    static Texture2D PaintGrid()
    {
        var grid = new Texture2D(2 * kCell, 2 * kCell, TextureFormat.RGBA32, false);
        var pixels = new Color32[4 * kCell * kCell];
        // Rows run upwards in the texture; the atlas text counts cells from the top.
        for (int y = 0; y < 2 * kCell; ++y)
            for (int x = 0; x < 2 * kCell; ++x)
                pixels[y * 2 * kCell + x] = kCellColours[(1 - y / kCell) * 2 + x / kCell];
        grid.SetPixels32(pixels);
        grid.filterMode = FilterMode.Point;
        grid.Apply();
        return grid;
    }

    static string DescribeGrid()
    {
        string text = "w " + 2 * kCell + "\nh " + 2 * kCell + "\n~\n";
        for (int i = 0; i < kCellNames.Length; ++i)
            text += "n " + kCellNames[i] + "\ns " + (i % 2) * kCell + " " + (i / 2) * kCell + " " + kCell + " " + kCell +
                    "\n~\n";
        return text + "n pair\ns 0 0 " + 2 * kCell + " " + kCell + "\n~\n";
    }

    static sp2dSprite Show(sp2dSpriteCollectionData collection, string spriteName, Vector3 position)
    {
        var holder = new GameObject(spriteName);
        holder.transform.position = position;
        holder.AddComponent<MeshFilter>();
        holder.AddComponent("MeshRenderer");
        return sp2dSprite.AddComponent(holder, collection, spriteName);
    }
}

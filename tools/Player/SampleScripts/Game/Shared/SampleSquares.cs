// The samples' pieces of white square, tinted per piece: from the collection of 16-pixel squares that
// SampleStart makes, a square a given scale of its 16 pixels or a given number of pixels across; or a
// sprite of any kind from a collection of squares of another size.
using NorvoEngine;
using SpriteToolkit;

public static class SampleSquares
{
    public const int kPixels = 16;

    // A square `scale` times 16 pixels, at its parent's origin.
    public static sp2dSprite Make(sp2dSpriteCollectionData collection, string name, Transform parent, Vector3 scale,
                                  Color colour)
    {
        var look = new GameObject(name);
        look.transform.SetParent(parent, false);
        return On(collection, look, scale, colour);
    }

    // A square `pixels` across at `local` in its parent, or in the world without one.
    public static sp2dSprite Make(sp2dSpriteCollectionData collection, string name, Transform parent, Vector3 local,
                                  Vector2 pixels, Color colour)
    {
        var look = new GameObject(name);
        if (parent)
            look.transform.SetParent(parent, false);
        look.transform.localPosition = local;
        return On(collection, look, new Vector3(pixels.x / kPixels, pixels.y / kPixels, 1f), colour);
    }

    // The square on the object itself: a timeline clip rebuilds its object's children as its layers, so a
    // piece that plays one carries its look on its own object.
    public static sp2dSprite On(sp2dSpriteCollectionData collection, GameObject look, Vector3 scale, Color colour)
    {
        look.AddComponent<MeshFilter>();
        look.AddComponent("MeshRenderer");
        sp2dSprite sprite = sp2dSprite.AddComponent<sp2dSprite>(look, collection, 0);
        sprite.SetScale(scale);
        sprite.SetColor(colour);
        return sprite;
    }

    // A sprite of the kind `width` x `height` pixels at `local` in its parent, from a collection of squares
    // `side` pixels across; woken once its collection and colour are set.
    public static T Make<T>(sp2dSpriteCollectionData collection, float side, string name, Transform parent,
                            Vector3 local, Color colour, float width, float height) where T : sp2dBaseSprite
    {
        var holder = new GameObject(name);
        holder.SetActive(false);
        holder.transform.SetParent(parent, false);
        holder.transform.localPosition = local;
        holder.AddComponent<MeshFilter>();
        holder.AddComponent("MeshRenderer");
        T sprite = holder.AddComponent<T>();
        sprite.collection = collection;
        sprite.color = colour;
        holder.SetActive(true);
        sprite.SetScale(new Vector3(width / side, height / side, 1));
        return sprite;
    }
}

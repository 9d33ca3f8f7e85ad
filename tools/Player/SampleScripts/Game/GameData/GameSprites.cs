// The game's sprite ids in its content collection (the order of tools/GameContent/Sprites/Game.shapes),
// and the few ways the game's scripts put them on screen: a sprite a given number of pixels across, a
// text line in the content's font, a touch target the size of its sprite (2D physics, as the game's
// UI camera picks).
using Battle;
using NorvoEngine;
using SpriteToolkit;
using TimelineAnimation;

public static class GameSprites
{
    public const int kTexelsAUnit = 64; // texels of the game's sprites a unit of their quads

    public const int Hero = 0;
    public const int HeroAttack = 2;
    public const int Mage = 5;
    public const int Slime = 10;
    public const int Bat = 11;
    public const int DoorClosed = 14;
    public const int DoorOpen = 15;
    public const int Key = 16;
    public const int HudFrame = 17;
    public const int TapStar = 18;
    public const int White = 19;
    public const int DoorLeaf = 20;
    public const int PlatformSun = 21;
    public const int PlatformMoon = 22;
    public const int PlatformLeaf = 23;
    public const int Chest = 24;
    public const int Padlock = 25;
    public const int PotionIcon = 26;
    public const int MarkerActive = 35;
    public const int BannerBand = 37;

    public static sp2dSprite Make(sp2dSpriteCollectionData collection, int id, string name, Transform parent,
                                  Vector3 local, Vector2 pixels)
    {
        var holder = new GameObject(name);
        holder.transform.SetParent(parent, false);
        holder.transform.localPosition = local;
        holder.AddComponent<MeshFilter>();
        holder.AddComponent("MeshRenderer");
        sp2dSprite sprite = sp2dSprite.AddComponent<sp2dSprite>(holder, collection, id);
        sprite.SetScale(new Vector3(pixels.x, pixels.y, 1f));
        return sprite;
    }

    public static sp2dTextMesh MakeText(sp2dBitmapFont font, string name, Transform parent, Vector3 local, float pixels,
                                        Color colour)
    {
        var holder = new GameObject(name);
        holder.transform.SetParent(parent, false);
        holder.transform.localPosition = local;
        return AddText(holder, font, pixels, colour);
    }

    // A centred text on the object itself, 64 characters at most.
    public static sp2dTextMesh AddText(GameObject holder, sp2dBitmapFont font, float pixels, Color colour)
    {
        holder.AddComponent<MeshFilter>();
        holder.AddComponent("MeshRenderer");
        sp2dTextMesh text = holder.AddComponent<sp2dTextMesh>();
        text.SetFont(font);
        text.SetAnchor(sp2dTextAnchor.MiddleCenter);
        text.SetScale(new Vector3(pixels, pixels, 1f));
        text.SetMaxCharacters(64);
        text.SetColor(colour);
        text.SetColor2(colour);
        return text;
    }

    public static sp2dUIItem Tappable(GameObject target, Vector2 pixels)
    {
        BoxCollider2D box = target.AddComponent<BoxCollider2D>();
        box.size = pixels;
        return target.AddComponent<sp2dUIItem>();
    }

    // A clip of a character's controller: the timeline drawn from the game's sprites, a unit `pixels`
    // across, named clipName under the controller.
    public static CharacterAnimation AddTimelineClip(CharacterAnimationController controller,
                                                     sp2dSpriteCollectionData collection, string clipName,
                                                     TextAsset timeline, float pixels, bool loops)
    {
        var holder = new GameObject(clipName);
        holder.SetActive(false);
        holder.transform.SetParent(controller.transform, false);
        holder.transform.localScale = new Vector3(pixels, pixels, 1f);
        CharacterAnimation clip = holder.AddComponent<CharacterAnimation>();
        clip.timelineAsset = timeline;
        clip.spriteCollection = collection;
        clip.unitDivisor = kTexelsAUnit;
        clip.playOnStart = false;
        clip.loop = loops;
        holder.SetActive(true);
        controller.AddClip(clip);
        controller.RenameClip(clipName, clip);
        return clip;
    }
}

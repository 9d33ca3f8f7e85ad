// The battle scene's presentation: a lavender-blue fighter with its health bar, its status-effect icons
// above it and its character badge on top. On its first frame the script hits the fighter for half its
// health and gives it two status effects; the bar's green fill drops at once while its yellow trail
// waits, the grey frame around both. Says what it did.
using System;
using Battle;
using Flow;
using NorvoEngine;
using SpriteToolkit;
using TimelineAnimation;
using World;
using CharacterBadge = Flow.CharacterBadge;

public class BattlePresentation : MonoBehaviour
{
    const int kSeed = 5;
    const int kMaxHP = 40;
    const float kBodyScale = 8f; // the fighter is 128 units square
    // One atlas of solid regions: the frame's grey, the trail's white (tinted yellow by the bar), the
    // fill's green, the icons' cyan and a white square for the body and the badge.
    static readonly string[] kNames = {"Frame", "Trail", "Fill", "Icon", "White"};
    static readonly Rect[] kRegions = {new Rect(0, 0, 16, 16), new Rect(16, 0, 4, 4), new Rect(20, 0, 4, 10),
                                       new Rect(24, 0, 16, 16), new Rect(40, 0, 16, 16)};
    static readonly Color32[] kColours = {new Color32(77, 77, 77, 255), new Color32(255, 255, 255, 255),
                                          new Color32(51, 204, 51, 255), new Color32(0, 204, 204, 255),
                                          new Color32(255, 255, 255, 255)};
    // The bars grow to the right from their left edge; the rest is centred.
    static readonly Vector2[] kAnchors = {new Vector2(8, 8), new Vector2(0, 2), new Vector2(0, 5), new Vector2(8, 8),
                                          new Vector2(8, 8)};

    public string effectIcon = "Icon";

    void Start()
    {
        NorvoEngine.Random.seed = kSeed;
        DamageCalculator.showDamageNumbers = DamageCalculator.showHealNumbers = false;
        gameObject.AddComponent<BattleController>();
        ObjectPool pool = gameObject.AddComponent<ObjectPool>();
        sp2dSpriteCollectionData atlas = MakeAtlas();
        pool.Preload(MakeBarPrefab(atlas), 1);
        pool.Preload(MakeIconPrefab(atlas), 2);

        BattleCharacter fighter = MakeFighter(atlas);
        GameObject icons = new GameObject("Icons");
        icons.transform.SetParent(fighter.transform, false);
        icons.transform.localPosition = new Vector3(0f, 96f, 0f);
        icons.SetActive(false);
        StatusEffectIconRow row = icons.AddComponent<StatusEffectIconRow>();
        row.character = fighter;
        icons.SetActive(true);

        PlayerCharacter member = fighter.gameObject.AddComponent<PlayerCharacter>();
        member.character = Character.Warden;
        member.combatant = fighter;
        MakeBadge(atlas, fighter.transform).SetCharacter(member);
        StartCoroutine(Strike(fighter, row));
    }

    // After the components' own start, so the host holds its bar and the row listens.
    System.Collections.IEnumerator Strike(BattleCharacter fighter, StatusEffectIconRow row)
    {
        yield return null;
        fighter.TakeDamage(new DamageResult(kMaxHP / 2, false), false);
        fighter.AddStatusEffect(typeof(AttackUpEffect), 3, effectIcon);
        fighter.AddStatusEffect(typeof(DefenseUpEffect), 3, effectIcon);
        HealthBar bar = fighter.GetComponent<HealthBarHost>().GetBar();
        Console.WriteLine("Battle presentation: HP " + fighter.stats.values.currentHP + " of " + kMaxHP +
                          ", fill " + bar.fillB.GetScale().x + ", trail " + bar.trailB.GetScale().x + ", " +
                          row.GetIcons().Count + " icons");
    }

    static sp2dSpriteCollectionData MakeAtlas()
    {
        var texture = new Texture2D(64, 16);
        var pixels = new Color32[64 * 16];
        for (int i = 0; i < pixels.Length; ++i)
            pixels[i] = new Color32(0, 0, 0, 0);
        // Regions count their rows from the top of the texture, pixel rows from the bottom.
        for (int r = 0; r < kRegions.Length; ++r)
            for (int y = (int)kRegions[r].y; y < kRegions[r].yMax; ++y)
                for (int x = (int)kRegions[r].x; x < kRegions[r].xMax; ++x)
                    pixels[(15 - y) * 64 + x] = kColours[r];
        texture.SetPixels32(pixels);
        texture.filterMode = FilterMode.Point;
        texture.Apply();
        return sp2dRuntimeCollectionBuilder.CreateFromTexture(texture, sp2dCollectionSizeSettings.FromPixelsPerMeter(1),
                                                              kNames, kRegions, kAnchors);
    }

    static T MakeSprite<T>(string name, sp2dSpriteCollectionData atlas, string spriteName, Transform parent,
                           Vector3 position, int order) where T : sp2dBaseSprite
    {
        var holder = new GameObject(name);
        holder.transform.SetParent(parent, false);
        holder.transform.localPosition = position;
        holder.AddComponent<MeshFilter>();
        holder.AddComponent("MeshRenderer");
        T sprite = sp2dBaseSprite.AddComponent<T>(holder, atlas, atlas.GetSpriteIdByName(spriteName));
        sprite.SetSortingOrder(order);
        return sprite;
    }

    // The pooled bar, built inactive as a prefab is; style 2 draws with the second sprite set.
    static GameObject MakeBarPrefab(sp2dSpriteCollectionData atlas)
    {
        var prefab = new GameObject(HealthBarHost.kBarPrefab);
        prefab.SetActive(false);
        HealthBar bar = prefab.AddComponent<HealthBar>();
        bar.frameB = MakeSprite<sp2dNineSliceSprite>("Frame", atlas, "Frame", prefab.transform, new Vector3(0, 0, 2), 1);
        bar.frameB.Anchor = 3; // middle left, like the bars
        bar.trailB = MakeSprite<sp2dSprite>("Trail", atlas, "Trail", prefab.transform, new Vector3(0, 0, 1), 2);
        bar.fillB = MakeSprite<sp2dSprite>("Fill", atlas, "Fill", prefab.transform, Vector3.zero, 3);
        bar.frameA = bar.frameB;
        bar.trailA = bar.trailB;
        bar.fillA = bar.fillB;
        return prefab;
    }

    static GameObject MakeIconPrefab(sp2dSpriteCollectionData atlas)
    {
        var prefab = new GameObject(StatusEffectIconRow.kIconPrefab);
        prefab.SetActive(false);
        StatusEffectIcon icon = prefab.AddComponent<StatusEffectIcon>();
        icon.icon = MakeSprite<sp2dSprite>("Picture", atlas, "Icon", prefab.transform, Vector3.zero, 5);
        return prefab;
    }

    static CharacterBadge MakeBadge(sp2dSpriteCollectionData atlas, Transform over)
    {
        var holder = new GameObject("Badge");
        holder.transform.SetParent(over, false);
        holder.transform.localPosition = new Vector3(0f, 150f, 0f);
        holder.SetActive(false);
        holder.AddComponent<Sortable>();
        CharacterBadge badge = holder.AddComponent<CharacterBadge>();
        badge.animatedSprite = MakeSprite<sp2dSprite>("Ring", atlas, "White", holder.transform, Vector3.zero, 5);
        badge.animatedSprite.SetScale(new Vector3(3f, 3f, 1f));
        holder.SetActive(true);
        return badge;
    }

    // Built as a prefab is: inactive while its references are set, then woken.
    static BattleCharacter MakeFighter(sp2dSpriteCollectionData atlas)
    {
        var root = new GameObject("Fighter");
        root.SetActive(false);
        root.transform.position = new Vector3(0f, -80f, 0f);
        var body = new GameObject("Fighter Body");
        body.transform.SetParent(root.transform, false);
        BoxCollider2D box = body.AddComponent<BoxCollider2D>();
        box.size = new Vector2(16 * kBodyScale, 16 * kBodyScale);
        sp2dSprite look = MakeSprite<sp2dSprite>("Fighter Sprite", atlas, "White", body.transform, Vector3.zero, 0);
        look.SetScale(new Vector3(kBodyScale, kBodyScale, 1f));
        TintableAnimationController animation = body.AddComponent<TintableAnimationController>();
        animation.sprite = look;
        animation.SetTintColor(new Color(0.4f, 0.4f, 0.9f, 1f));
        CharacterStats stats = root.AddComponent<CharacterStats>();
        stats.values.maxHP = stats.values.currentHP = kMaxHP;
        CharacterFacing facing = root.AddComponent<CharacterFacing>();
        BattleCharacter character = root.AddComponent<BattleCharacter>();
        character.animation = animation;
        character.facingSource = facing;
        HealthBarHost host = root.AddComponent<HealthBarHost>();
        host.width = 160f;
        host.height = 24f;
        host.style = 2;
        root.SetActive(true);
        return character;
    }
}

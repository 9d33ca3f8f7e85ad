// The room samples' characters, built as a prefab is: inactive while their parts are set. A character's
// body is a square `size` times 16 pixels with a collider as large, sorted by depth; it walks at 400
// units a second.
using System.Collections.Generic;
using Battle;
using NorvoEngine;
using SpriteToolkit;
using TimelineAnimation;
using World;

public static class SampleCharacters
{
    public static GameObject Make<T>(sp2dSpriteCollectionData collection, string name, Color colour, int maxHP,
                                     int attack, float size) where T : BattleCharacter
    {
        var root = new GameObject(name);
        root.SetActive(false);
        var body = new GameObject(name + " Body");
        body.transform.SetParent(root.transform, false);
        BoxCollider2D box = body.AddComponent<BoxCollider2D>();
        box.size = new Vector2(SampleSquares.kPixels * size, SampleSquares.kPixels * size);
        sp2dSprite sprite =
            SampleSquares.Make(collection, name + " Sprite", body.transform, new Vector3(size, size, 1f), colour);
        sprite.gameObject.AddComponent<SortableSprite>();
        TintableAnimationController animation = body.AddComponent<TintableAnimationController>();
        animation.sprite = sprite;
        // The controller draws the sprite in its tint whenever it plays (a stance, a hurt flash): the
        // square's colour is that tint.
        animation.tint = colour;
        CharacterStats stats = root.AddComponent<CharacterStats>();
        stats.values.maxHP = stats.values.currentHP = maxHP;
        stats.values.attack = attack;
        CharacterFacing facing = root.AddComponent<CharacterFacing>();
        T combatant = root.AddComponent<T>();
        combatant.animation = animation;
        combatant.facingSource = facing;
        combatant.movement = root.AddComponent<MovementControls>();
        combatant.movement.facing = facing;
        combatant.movement.walkSpeed = 400f;
        return root;
    }

    // A party member that levels by the table's levels.
    public static GameObject MakeMember(sp2dSpriteCollectionData collection, string name, Color colour, int maxHP,
                                        int attack, float size, List<LevelData> levels)
    {
        GameObject root = Make<BattleCharacter>(collection, name, colour, maxHP, attack, size);
        CharacterLevel level = root.AddComponent<CharacterLevel>();
        LevelTable table = ScriptableObject.CreateInstance<LevelTable>();
        table.useLevelRanges = true;
        table.levels = levels;
        level.table = table;
        PlayerCharacter member = root.AddComponent<PlayerCharacter>();
        member.characterLevel = level;
        return root;
    }
}

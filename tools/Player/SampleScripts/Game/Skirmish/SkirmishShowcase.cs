// The skirmish scene: a blue hero and a red enemy drawn as plain sprites, a battle controller and a pool
// of floating numbers. On its first frame the hero strikes the enemy, heals itself and poisons the
// enemy, whose overlay turns green. Says what the blow did. Then the two fight a battle (SkirmishBattle).
// The enemy comes with the scene's battle setup; without one the script makes its own.
using System;
using System.Collections.Generic;
using Battle;
using NorvoEngine;
using SpriteToolkit;
using TimelineAnimation;
using World;

public class SkirmishShowcase : MonoBehaviour
{
    const int kSeed = 7;
    const int kSpritePixels = 16;
    const float kFighterScale = 8f; // a fighter is 128 pixels square

    public GameObject damageNumber;
    public GameObject criticalNumber;
    public GameObject healNumber;
    public BattleSetup battle = new BattleSetup();

    void Start()
    {
        NorvoEngine.Random.seed = kSeed;
        gameObject.AddComponent<BattleController>();
        ObjectPool pool = gameObject.AddComponent<ObjectPool>();
        foreach (GameObject prefab in new[] {damageNumber, criticalNumber, healNumber})
            pool.Preload(prefab, 2);
        sp2dSpriteCollectionData collection = SampleSprites.WhiteSquares(kSpritePixels);
        BattleCharacter hero = MakeFighter("Hero", collection, new Vector3(-200f, -80f, 0f), false,
                                           new Color(0.2f, 0.4f, 1f, 1f));
        var red = new Color(1f, 0.2f, 0.2f, 1f);
        BattleCharacter enemy = battle.enemies.Count > 0 && battle.enemies[0] ? Dress(battle.enemies[0], collection, red)
                                                                              : null;
        if (!enemy)
        {
            enemy = MakeFighter("Enemy", collection, new Vector3(200f, -80f, 0f), true, red);
            battle.enemies.Clear();
            battle.enemies.Add(enemy);
        }
        hero.stats.values.attack = 12;
        enemy.stats.values.defense = 2;

        DamageResult blow = DamageCalculator.ComputeDamage(hero, enemy, 1f);
        enemy.ReceiveAttack(blow, new List<BattleCharacter> {hero}, null, false);
        hero.stats.SetHP(hero.stats.values.currentHP - 9);
        hero.Heal(5);
        enemy.AddStatusEffect<SkirmishPoison>(3, "");
        gameObject.AddComponent<SkirmishBattle>().Prepare(BattleController.Instance, hero, enemy, pool, battle, collection,
                                                          healNumber);
        Console.WriteLine("Skirmish: the enemy took " + blow.amount + (blow.critical ? " (critical)" : "") + ", HP " +
                          enemy.stats.values.currentHP + "; the hero healed to " + hero.stats.values.currentHP +
                          "; poisoned: " + enemy.HasStatusEffect(typeof(SkirmishPoison)));
    }

    // The scene's enemy: its tag and sprite, which the scene cannot say.
    static BattleCharacter Dress(BattleCharacter character, sp2dSpriteCollectionData collection, Color colour)
    {
        character.gameObject.tag = BattleCharacter.kEnemyTag;
        TintableAnimationController animation = character.animation;
        if (!animation)
            return null;
        animation.sprite = MakeLook(character.name, animation.transform, collection);
        animation.SetTintColor(colour);
        return character;
    }

    static sp2dSprite MakeLook(string name, Transform body, sp2dSpriteCollectionData collection)
    {
        var look = new GameObject(name + " Sprite");
        look.transform.SetParent(body, false);
        look.AddComponent<MeshFilter>();
        look.AddComponent("MeshRenderer");
        sp2dSprite sprite = sp2dSprite.AddComponent<sp2dSprite>(look, collection, 0);
        sprite.SetScale(new Vector3(kFighterScale, kFighterScale, 1f));
        return sprite;
    }

    // Built as a prefab is: inactive while its references are set, then woken.
    static BattleCharacter MakeFighter(string name, sp2dSpriteCollectionData collection, Vector3 position,
                                       bool enemy, Color colour)
    {
        var root = new GameObject(name);
        root.SetActive(false);
        if (enemy)
            root.tag = BattleCharacter.kEnemyTag;
        root.transform.position = position;
        var body = new GameObject(name + " Body");
        body.transform.SetParent(root.transform, false);
        BoxCollider2D box = body.AddComponent<BoxCollider2D>();
        box.size = new Vector2(kSpritePixels * kFighterScale, kSpritePixels * kFighterScale);
        sp2dSprite sprite = MakeLook(name, body.transform, collection);
        TintableAnimationController animation = body.AddComponent<TintableAnimationController>();
        animation.sprite = sprite;
        animation.SetTintColor(colour);
        root.AddComponent<CharacterStats>();
        CharacterFacing facing = root.AddComponent<CharacterFacing>();
        BattleCharacter character = root.AddComponent<BattleCharacter>();
        character.animation = animation;
        character.facingSource = facing;
        root.SetActive(true);
        return character;
    }
}

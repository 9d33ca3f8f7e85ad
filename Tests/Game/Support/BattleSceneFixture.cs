using Battle;
using NorvoEngine;
using TimelineAnimation;

namespace NorvoTests
{
    // Battle characters built the way their prefabs are: inactive while the body, stats, facing and the
    // character's references are set, then woken, so Awake sees a whole character.
    public class BattleSceneFixture : SceneFixture
    {
        protected T BuildCharacter<T>(string name, bool enemy, int maxHP) where T : BattleCharacter
        {
            GameObject root = Make(name);
            root.SetActive(false);
            if (enemy)
                root.tag = BattleCharacter.kEnemyTag;
            GameObject body = Make(name + " Body", root.transform);
            BoxCollider2D box = body.AddComponent<BoxCollider2D>();
            box.size = new Vector2(40f, 60f);
            TintableAnimationController animation = body.AddComponent<TintableAnimationController>();
            CharacterStats stats = root.AddComponent<CharacterStats>();
            stats.values.maxHP = stats.values.currentHP = maxHP;
            CharacterFacing facing = root.AddComponent<CharacterFacing>();
            T character = root.AddComponent<T>();
            character.animation = animation;
            character.facingSource = facing;
            root.SetActive(true);
            return character;
        }
    }
}

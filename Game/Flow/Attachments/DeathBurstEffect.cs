using Battle;
using NorvoEngine;
using SpriteToolkit;
using World;

namespace Flow
{
    // The pooled burst shown in place of a defeated enemy: it takes the enemy's drawing order, plays its
    // sprite animation from the first frame when enabled and goes back to the pool when that ends.
    public class DeathBurstEffect : MonoBehaviour
    {
        public sp2dBaseSprite sprite;
        public sp2dSpriteAnimator spriteAnimator;
        public BattleCharacter target;

        void Awake()
        {
            if (!sprite)
                sprite = GetComponent<sp2dBaseSprite>();
            if (!spriteAnimator)
                spriteAnimator = GetComponent<sp2dSpriteAnimator>();
        }

        public void SetTarget(BattleCharacter character)
        {
            if (character == target)
                return;
            target = character;
            if (character && sprite && character.animation)
                sprite.SetSortingOrder(character.animation.GetSortingOrder());
        }

        void OnEnable()
        {
            if (sprite && sprite.GetComponent<Renderer>())
                sprite.GetComponent<Renderer>().enabled = true;
            if (!spriteAnimator || !spriteAnimator.Library)
                return;
            spriteAnimator.ClipCompleted = OnBurstEnded;
            spriteAnimator.PlayFromFrame(0);
        }

        void OnBurstEnded(sp2dSpriteAnimator animator, sp2dSpriteAnimationClip clip)
        {
            gameObject.SetActive(false);
            ObjectPool.DespawnStatic(gameObject, false);
        }
    }
}

using Battle;
using NorvoEngine;
using SpriteToolkit;
using World;

namespace Flow
{
    // The animated marker over a battle target: sorted with the target and registered with the battle HUD
    // while shown; it returns itself to the pool once its animation has played.
    public class TargetBadge : MonoBehaviour
    {
        public sp2dBaseSprite animatedSprite;
        public sp2dSpriteAnimator animator;
        public Sortable sortable;
        BattleCharacter target;

        void Awake()
        {
            if (!sortable)
                sortable = GetComponent<Sortable>();
        }

        void OnEnable() { BadgeSorting.Show(animatedSprite, animator, OnClipCompleted); }

        void OnDisable()
        {
            BadgeSorting.Hide(sortable, animatedSprite, animator, OnClipCompleted);
            target = null;
        }

        void OnClipCompleted(sp2dSpriteAnimator played, sp2dSpriteAnimationClip clip)
        {
            if (animatedSprite)
                animatedSprite.gameObject.SetActive(false);
            ObjectPool.DespawnStatic(gameObject, false);
        }

        public BattleCharacter GetTarget() { return target; }

        public void SetTarget(BattleCharacter shown)
        {
            if (shown == target)
                return;
            target = shown;
            if (target)
                BadgeSorting.Register(sortable, target);
        }
    }
}

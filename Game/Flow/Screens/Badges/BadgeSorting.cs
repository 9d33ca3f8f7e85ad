using System;
using Battle;
using SpriteToolkit;
using World;

namespace Flow
{
    // What the character and target badges share: their sorting with the character they mark, their
    // registration with the battle HUD, and showing and hiding their animated sprite.
    public static class BadgeSorting
    {
        public static BattleHud Hud()
        {
            BattleController controller = BattleController.Instance;
            return controller ? controller.Hud : null;
        }

        public static void Register(Sortable sortable, BattleCharacter marked)
        {
            if (!sortable)
                return;
            if (marked && marked.animation)
                sortable.SetSortingOrder(marked.animation.GetSortingOrder());
            BattleHud hud = Hud();
            if (hud && !hud.registeredSortables.Contains(sortable))
                hud.registeredSortables.Add(sortable);
        }

        // On enable: the animated sprite shown and its clip played from the start, its end reported.
        public static void Show(sp2dBaseSprite animatedSprite, sp2dSpriteAnimator animator,
                                Action<sp2dSpriteAnimator, sp2dSpriteAnimationClip> completed)
        {
            if (animatedSprite)
                animatedSprite.gameObject.SetActive(true);
            if (!animator)
                return;
            if (animator.CurrentClip != null)
                animator.PlayFromFrame(0);
            animator.ClipCompleted += completed;
        }

        // On disable: out of the HUD's sorting, no longer listening, the animated sprite hidden.
        public static void Hide(Sortable sortable, sp2dBaseSprite animatedSprite, sp2dSpriteAnimator animator,
                                Action<sp2dSpriteAnimator, sp2dSpriteAnimationClip> completed)
        {
            BattleHud hud = Hud();
            if (hud && sortable)
                hud.registeredSortables.Remove(sortable);
            if (animator)
                animator.ClipCompleted -= completed;
            if (animatedSprite)
                animatedSprite.gameObject.SetActive(false);
        }
    }
}

using System.Collections;
using System.Collections.Generic;
using NorvoEngine;
using TimelineAnimation;
using World;

namespace Battle
{
    // The stance enemy calls back what its attacks left on the field: they play the recall clip with it,
    // go back to the pool when its clip ends, and the enemy returns to stance 0, with nothing created too.
    public class StanceRecallAction : BattleAction
    {
        public const string kRecallClip = "Recall";
        public const string kRecallEndClip = "RecallEnd";
        public const string kRecallEffectPrefab = "RecallEffect";

        public AudioClip moveSound;
        public float soundDelay; // seconds
        protected StanceBC stanceUser;

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            stanceUser = user as StanceBC;
        }

        public override IEnumerator Perform()
        {
            if (!stanceUser)
            {
                Debug.LogError(GetType().Name + " " + name + ": needs a user of the stance kind");
                yield break;
            }
            CharacterAnimationController animation = stanceUser.animation;
            if (animation)
            {
                animation.SetRepeat(false);
                animation.Play(kRecallClip, false, true, false);
            }
            PlaySoundAfter(moveSound, soundDelay);
            List<GameObject> created = stanceUser.GetCreatedObjects();
            foreach (GameObject piece in created)
            {
                var pieceAnimation = piece ? piece.GetComponent<CompAnimationController>() : null;
                if (pieceAnimation)
                    pieceAnimation.Play(kRecallClip, false, true, false);
            }
            SpawnEffects(created);
            CompositeAnimation clip = animation ? animation.GetActiveAnimation() : null;
            while (clip && clip.IsPlaying)
                yield return null;
            // Last first: each piece leaves the list, the battle's depth-sorted objects, then the battle.
            BattleHud hud = controller ? controller.Hud : null;
            for (int i = created.Count - 1; i >= 0; --i)
            {
                GameObject piece = created[i];
                created.RemoveAt(i);
                if (!piece)
                    continue;
                Sortable sortable = piece.GetComponent<Sortable>();
                if (hud && sortable)
                    hud.registeredSortables.Remove(sortable);
                ObjectPool.DespawnStatic(piece, false);
            }
            stanceUser.SetStance(0, false);
            if (!animation)
                yield break;
            animation.SetRepeat(true);
            animation.Play(kRecallEndClip, false, true, false);
            clip = animation.GetActiveAnimation();
            while (clip && clip.IsPlaying)
                yield return null;
        }

        // The recall's one effect, at the user.
        protected virtual void SpawnEffects(List<GameObject> created)
        {
            ObjectPool pool = ObjectPool.GetInstance();
            if (pool && pool.HasPrefab(kRecallEffectPrefab))
                pool.Spawn(kRecallEffectPrefab, true, stanceUser.transform.position, true);
        }
    }
}

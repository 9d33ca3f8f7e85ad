using System.Collections;
using System.Collections.Generic;
using NorvoEngine;
using TimelineAnimation;
using World;

namespace Battle
{
    // An enemy that fades to a faint, guarded state and back, carries what its steal move took from the
    // party, and flings those items out as pickups when it leaves the battle. combatFlags.guarded holds
    // from a fade-out's start until the next fade-in, hurt reaction or battle reset.
    public class ShedBC : BattleCharacter
    {
        public const string kFadeClip = "Fade";
        public const string kTintProperty = "tintColor";
        // Angles of a flung item in radians: from 0.4 pi to pi, a further 0.6 pi to the other side.
        const float kFlingMinAngle = 1.256637f;
        const float kFlingMaxAngle = 3.141593f;
        const float kOtherSideTurn = 1.884956f;
        const float kFlingMinDistance = 10f;
        const float kFlingMaxDistance = 60f;

        public AudioClip fadeOutSound;
        public AudioClip fadeInSound;
        public List<ItemDescriptor> carriedItems = new List<ItemDescriptor>();
        public LerpworkTweener fadeTween;
        public float fadedAlpha = 0.2f;

        public void StartFadeOut() { StartKindSequence(FadeSequence(true), OnFadeOutDone); }
        public void StartFadeIn() { StartKindSequence(FadeSequence(false), OnFadeInDone); }

        void OnFadeOutDone() { CompleteFade(); }
        void OnFadeInDone() { CompleteFade(); }

        void CompleteFade()
        {
            if (fadeTween == null)
                return;
            fadeTween.Complete();
            fadeTween = null;
        }

        public void AddCarriedItem(ItemDescriptor item)
        {
            if (item)
                carriedItems.Add(item);
        }

        public List<ItemDescriptor> GetCarriedItems() { return carriedItems; }

        public bool IsGuarded() { return combatFlags.guarded; }

        public override void ResetForBattle()
        {
            base.ResetForBattle();
            carriedItems.Clear();
            combatFlags.guarded = false;
            SetAlpha(1f);
        }

        // The carried items fly out first to one side and then the other, before the base removal resets
        // the list.
        public override void Remove()
        {
            int side = 1;
            foreach (ItemDescriptor item in carriedItems.ToArray())
            {
                FlingItem(item, side);
                side = -side;
            }
            base.Remove();
        }

        public void FlingItem(ItemDescriptor item, int side)
        {
            ObjectPool pool = ObjectPool.GetInstance();
            GameObject spawned = pool ? pool.Spawn(DamageCalculator.kPickupPrefab, false, Vector3.zero, false) : null;
            BattleDrop pickup = spawned ? spawned.GetComponent<BattleDrop>() : null;
            if (!pickup)
            {
                Debug.LogError("ShedBC " + name + ": the pool holds no " + DamageCalculator.kPickupPrefab +
                               "; the carried " + (item ? item.name : "item") + " is lost");
                if (spawned)
                    ObjectPool.DespawnStatic(spawned, false);
                return;
            }
            Vector3 start = new Vector3(GetCenter().x, transform.position.y, 0f);
            float angle = NorvoEngine.Random.Range(kFlingMinAngle, kFlingMaxAngle);
            if (side == -1)
                angle += kOtherSideTurn;
            float distance = NorvoEngine.Random.Range(kFlingMinDistance, kFlingMaxDistance);
            if (animation)
                pickup.SetSortingOrder(animation.GetSortingOrder());
            pickup.SetItem(item);
            pickup.Drop(start, angle, distance);
        }

        void SetAlpha(float alpha)
        {
            if (!animation)
                return;
            Color c = animation.GetTintColor();
            c.a = alpha;
            animation.SetTintColor(c);
        }

        IEnumerator FadeSequence(bool fadeOut)
        {
            combatFlags.guarded = fadeOut;
            CharacterAnimation active = null;
            if (animation)
            {
                animation.Play(kFadeClip, false, true, false);
                active = animation.GetActiveAnimation();
            }
            PlayClipSound(fadeOut ? fadeOutSound : fadeInSound);
            if (animation)
            {
                Color target = animation.GetTintColor();
                target.a = fadeOut ? fadedAlpha : 1f;
                float seconds = active ? active.Duration : 0f;
                fadeTween = Lerpwork.To(animation, seconds,
                                        new LerpworkParams().Prop(kTintProperty, target).Ease(EaseKind.Linear));
                BattleController runner = BattleController.Instance;
                if (fadeTween != null && runner)
                    yield return runner.StartCoroutine(fadeTween.WaitForCompletion());
            }
            fadeTween = null;
            StopSequence(true);
        }

        // A hit brings the enemy back to full view at once, then the common hurt reaction plays.
        protected override IEnumerator HurtSequence()
        {
            if (combatFlags.guarded)
            {
                combatFlags.guarded = false;
                SetAlpha(1f);
            }
            IEnumerator common = RunAsRegistered(CommonHurt());
            while (common.MoveNext())
                yield return common.Current;
        }

        IEnumerator CommonHurt() { return base.HurtSequence(); }
    }
}

using System;
using System.Collections;
using System.Collections.Generic;
using NorvoEngine;
using SpriteToolkit;
using TimelineAnimation;
using World;

namespace Battle
{
    // The item carrier's theft: a grabber reaches out of it toward the party's leader, comes back with one
    // stealable item of the party's inventory (when there is one) and the carrier keeps it until it
    // leaves the battle. A faded carrier fades in first; a visible one fades out after the theft.
    public class ShedStealAction : BattleAction
    {
        public const string kStealClip = "Steal";
        public const string kItemSpritePrefab = "StolenItem";
        public const string kItemSpriteLayer = "Effects";
        public const int kReachFrame = 32; // of the steal clip
        const int kExtendFrames = 4, kRetractFrames = 8; // of the steal clip
        const float kHoldSeconds = 0.4f;
        static readonly Vector3 kGrabberOffset = new Vector3(21f, 15f, -5f); // x times the facing's x
        static readonly Vector3 kItemOnHand = new Vector3(0f, 0f, -10f);

        static Predicate<Item> stealableTest;

        public AudioClip swingSound;
        protected ShedBC carrier;
        protected Grabber grabber;
        protected sp2dBaseSprite itemSprite;
        public float soundDelay; // seconds
        protected ItemDescriptor stolen;

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            carrier = user as ShedBC;
            stolen = null;
            grabber = SpawnPooled<Grabber>(Grabber.kPrefabName);
            itemSprite = SpawnPooled<sp2dBaseSprite>(kItemSpritePrefab);
            if (itemSprite && itemSprite.GetComponent<Renderer>())
                itemSprite.GetComponent<Renderer>().sortingLayerName = kItemSpriteLayer;
            if (grabber)
                grabber.gameObject.SetActive(false);
            if (itemSprite)
                itemSprite.gameObject.SetActive(false);
        }

        public override IEnumerator Perform()
        {
            if (!CheckUser(carrier, "of the item-carrying kind"))
                yield break;
            bool faded = carrier.combatFlags.guarded;
            if (faded)
            {
                carrier.StartFadeIn();
                yield return WaitForUser();
            }
            // Stepped here rather than started: a started sequence costs the frame pass one more resume.
            for (IEnumerator theft = Theft(); theft.MoveNext();)
                yield return theft.Current;
            if (!faded)
            {
                carrier.StartFadeOut();
                yield return WaitForUser();
            }
        }

        // Where the grabber of a carrier stands: in front of it, a little up and nearer the camera.
        public static Vector3 GrabberOrigin(BattleCharacter reacher)
        {
            float facingX = reacher.facingSource ? reacher.facingSource.facingVector.x : 1f;
            return reacher.transform.position +
                   new Vector3(facingX * kGrabberOffset.x, kGrabberOffset.y, kGrabberOffset.z);
        }

        IEnumerator Theft()
        {
            BattleCharacter leader = Leader();
            ItemDescriptor item = PickStealableItem();
            CharacterAnimationController animation = carrier.animation;
            CharacterAnimation active = null;
            if (animation)
            {
                animation.Play(kStealClip, false, true, false);
                active = animation.GetActiveAnimation();
            }
            while (active && active.IsPlaying && active.currentFrame < kReachFrame)
                yield return null;
            if (!grabber || !leader)
            {
                Debug.LogError("ShedStealAction " + name + ": needs a pooled " + Grabber.kPrefabName +
                               " and a party leader to reach for; nothing is taken");
                yield break;
            }
            float frameSeconds = active ? active.FrameDuration : 0f;
            int order = animation ? animation.GetSortingOrder() : 0;
            float distance = grabber.AimAt(GrabberOrigin(carrier), leader.GetCenter());
            grabber.SetSortingOrder(order);
            grabber.gameObject.SetActive(true);
            LerpworkTweener reach = Lerpwork.To(grabber, kExtendFrames * frameSeconds,
                                                new LerpworkParams().Prop(Grabber.kLengthProperty, distance).Ease(EaseKind.Linear));
            PlaySoundAfter(swingSound, soundDelay);
            if (reach != null)
                yield return StartCoroutine(reach.WaitForCompletion());
            if (animation)
                animation.StopPlayback();
            if (item && itemSprite)
            {
                itemSprite.SetSortingOrder(order);
                if (!string.IsNullOrEmpty(item.iconName))
                    itemSprite.SetSpriteByName(item.iconName);
                itemSprite.transform.parent = grabber.GetHand();
                itemSprite.transform.localPosition = kItemOnHand;
                itemSprite.gameObject.SetActive(true);
            }
            yield return new WaitForSeconds(kHoldSeconds);
            if (animation)
                animation.ResumePlayback();
            LerpworkTweener back = Lerpwork.To(grabber, kRetractFrames * frameSeconds,
                                               new LerpworkParams().Prop(Grabber.kLengthProperty, Grabber.kRestingLength)
                                                   .Ease(EaseKind.Linear));
            if (back != null)
                yield return StartCoroutine(back.WaitForCompletion());
            grabber.gameObject.SetActive(false);
            if (!item)
                yield break;
            World.GameProgress.GetInstance().GetInventory().RemoveItem(item, true);
            carrier.AddCarriedItem(item);
            stolen = item;
        }

        // The leader of the exploration party; in a battle without a world, the party's first combatant.
        BattleCharacter Leader()
        {
            ExplorationManager world = ExplorationManager.Instance;
            if (world && world.leader && world.leader.GetCombatant())
                return world.leader.GetCombatant();
            BattleController battle = controller ? controller : BattleController.Instance;
            return battle && battle.PartyCombatants.Count > 0 ? battle.PartyCombatants[0] : null;
        }

        // One of the inventory's stealable items at random, or null when it holds none.
        public static ItemDescriptor PickStealableItem()
        {
            if (stealableTest == null)
                stealableTest = item => {
                    var descriptor = item as ItemDescriptor;
                    return descriptor && descriptor.stealable;
                };
            List<Item> candidates = World.GameProgress.GetInstance().GetInventory().GetItemsOfSortedKind().FindAll(stealableTest);
            if (candidates.Count == 0)
                return null;
            return (ItemDescriptor)candidates[NorvoEngine.Random.Range(0, candidates.Count)];
        }

        protected override void OnFinish()
        {
            GiveBack(ref itemSprite);
            GiveBack(ref grabber);
        }

        public ItemDescriptor GetStolenItem() { return stolen; }
        public Grabber GetGrabber() { return grabber; }
    }
}

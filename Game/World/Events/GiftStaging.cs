using System.Collections;
using Battle;
using Flow;
using NorvoEngine;
using SpriteToolkit;
using TimelineAnimation;

namespace World
{
    // The visitor handing the party leader a gift, shared by the two gift scenes.
    static class GiftStaging
    {
        // The leader's own gift clips, apart from the chests' and pick-ups' hold and lower clips, whose
        // presentation waits on its own timings.
        public const string kReceiveClip = "GiftReceive";
        public const string kHoldClip = "GiftHold";
        public const string kGiveClip = "Give";
        public const string kLowerClip = "GiftLower";
        public const string kGiftPrefab = "GiftSprite";
        public const string kGiftSprite = "gift";
        public const string kGiftSortingLayer = "Effects";
        static readonly Vector3 kGiftOffset = new Vector3(0f, 56f, 0f); // above the leader's hands
        static readonly Vector3 kTransferOffset = new Vector3(0f, 41f, 0f); // at the visitor's hands

        static BattleCharacter Leader()
        {
            ExplorationManager manager = ExplorationManager.Instance;
            return manager && manager.leader ? manager.leader.GetCombatant() : null;
        }

        public static IEnumerator Give(MonoBehaviour host, MovementControls visitor, CharacterAnimationController visitorLook,
                                       AudioClip giftSound, string transferPrefab)
        {
            BattleCharacter leader = Leader();
            CharacterAnimationController leaderLook = leader ? leader.animation : null;
            if (leaderLook)
            {
                leaderLook.Play(kReceiveClip, false, true, false);
                leaderLook.PlayQueued(kHoldClip, false, true);
                CharacterAnimation receive = leaderLook.GetActiveAnimation();
                while (receive && receive.currentFrame < receive.FrameCount - 3 && receive.IsPlaying)
                    yield return null;
            }
            ObjectPool pool = ObjectPool.GetInstance();
            sp2dBaseSprite gift = pool && pool.HasPrefab(kGiftPrefab) ? pool.SpawnAs<sp2dBaseSprite>(kGiftPrefab, false) : null;
            if (gift)
            {
                gift.transform.position = (leader ? leader.transform.position : Vector3.zero) + kGiftOffset;
                gift.SetSpriteByName(kGiftSprite);
                Renderer drawn = gift.GetComponent<Renderer>();
                if (drawn)
                    drawn.sortingLayerName = kGiftSortingLayer;
                gift.gameObject.SetActive(true);
            }
            yield return new WaitForSeconds(0.5f);
            if (visitorLook)
            {
                visitorLook.SetRepeat(false);
                visitorLook.Play(kGiveClip, false, true, false);
            }
            SoundManager sounds = SoundManager.GetInstance();
            if (giftSound && sounds)
                sounds.PlayClip(giftSound, 1f, false, 0f, 128, SoundManager.EffectsGroup);
            yield return new WaitForSeconds(0.6f);
            ParticleAbsorber transfer = pool && pool.HasPrefab(transferPrefab) ? pool.SpawnAs<ParticleAbsorber>(transferPrefab, false)
                                                                               : null;
            if (transfer && visitor)
            {
                transfer.transform.position = visitor.transform.position + kTransferOffset;
                transfer.gameObject.SetActive(true);
                ExplorationManager manager = ExplorationManager.Instance;
                MonoBehaviour runner = manager ? (MonoBehaviour)manager : host;
                runner.StartCoroutine(transfer.Absorb(gift ? gift.gameObject : null, 0.05f, 5f));
            }
            CharacterAnimation give = visitorLook ? visitorLook.GetActiveAnimation() : null;
            float seconds = give && give.FrameDuration > 0f ? give.Duration : 0f;
            LerpworkTweener tint = VisitorStaging.TweenColor(visitorLook, Color.white, seconds, 0);
            while ((transfer && transfer.gameObject.activeSelf) || (give && give.IsPlaying) ||
                   (tint != null && !tint.isComplete && !tint.isDestroyed))
                yield return null;
            if (visitorLook)
                visitorLook.SetRepeat(true);
            if (visitor)
                ObjectPool.DespawnStatic(visitor.gameObject, false);
            yield return new WaitForSeconds(0.5f);
            if (gift)
                ObjectPool.DespawnStatic(gift.gameObject, false);
            if (leaderLook)
            {
                leaderLook.Play(kLowerClip, false, true, false);
                yield return host.StartCoroutine(VisitorStaging.WaitWhileBusy(leaderLook));
                leaderLook.PlayDefault(true);
            }
        }
    }
}

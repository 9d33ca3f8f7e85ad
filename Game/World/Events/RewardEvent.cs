using System.Collections;
using Battle;
using Flow;
using NorvoEngine;
using TimelineAnimation;

namespace World
{
    // The party leader walks to the event's place and holds up a reward, which goes into the inventory:
    // a key item adds keys of its kind, a badge or any other item adds that item, rewardCount of them in
    // one call. The id is recorded as done before the presentation, so a reward is never granted twice.
    public class RewardEvent : RoomEvent
    {
        public const string kHoldUpClip = HoldUpMoves.kHoldUpClip;
        public const string kHoldClip = HoldUpMoves.kHoldClip;
        public const string kLowerClip = HoldUpMoves.kLowerClip;
        public const string kKeyIconPrefix = HoldUpMoves.kKeyIconPrefix;
        public const string kNoRewardError = "RewardEvent: no reward to present";
        const float kDisplayHeight = 56f; // above the leader, whatever its facing
        const float kItemHoldSeconds = 1.25f;
        const float kKeyHoldSeconds = 1.0f;
        const float kPutAwaySeconds = 0.4f;

        public Item reward;
        public AudioClip pickupSound;
        public AudioClip putAwaySound;
        public BattleCharacter leaderCharacter;
        public int rewardCount = 1;
        public Vector3 standOffset = Vector3.zero;

        void Start() { leaderCharacter = FindLeader(); }

        public static BattleCharacter FindLeader()
        {
            ExplorationManager manager = ExplorationManager.Instance;
            PlayerCharacter leader = manager && manager.party.Count > 0 ? manager.party[0] : null;
            return leader ? leader.GetCombatant() : null;
        }

        public override IEnumerator Run()
        {
            if (!leaderCharacter)
                leaderCharacter = FindLeader();
            MovementControls walker = leaderCharacter ? leaderCharacter.movement : null;
            if (walker)
            {
                walker.StopMovement();
                leaderCharacter.StopSequence(true);
                IEnumerator walk = walker.MoveTo(transform.position + standOffset);
                while (walk.MoveNext())
                    yield return walk.Current;
            }
            CompAnimationController look = Look();
            if (look)
                look.SetRepeat(false);
            GameProgress progress = GameProgress.GetInstance();
            progress.MarkDoneEvent(eventId, true);
            InventoryState inventory = progress.GetInventory();
            IEnumerator presentation;
            var key = reward as KeyItem;
            if (key)
            {
                inventory.AddKeys(key.keyType, rewardCount, true);
                presentation = PresentKey(reward, rewardCount);
            }
            else if (reward is Badge)
            {
                inventory.AddItems(reward, rewardCount, true);
                presentation = PresentBadge(reward, rewardCount);
            }
            else
            {
                inventory.AddItems(reward, rewardCount, true);
                presentation = PresentItem(reward, rewardCount);
            }
            while (presentation.MoveNext())
                yield return presentation.Current;
        }

        CompAnimationController Look() { return leaderCharacter ? leaderCharacter.animation : null; }

        // The hold-up clip to its second frame, then the display over the leader with the reward in it.
        IEnumerator ShowReward(Item shown, int count, ItemDisplay[] display)
        {
            CompAnimationController look = Look();
            if (PlayClip(look, kHoldUpClip))
                while (look.IsPlayingClip(kHoldUpClip) && ActiveFrame(look) < 2)
                    yield return null;
            ObjectPool pool = ObjectPool.GetInstance();
            ItemDisplay shownDisplay = pool ? pool.SpawnAs<ItemDisplay>(ItemDisplay.kPrefab, false) : null;
            display[0] = shownDisplay;
            if (!shownDisplay)
                yield break;
            Vector3 leaderAt = leaderCharacter ? leaderCharacter.transform.position : transform.position;
            shownDisplay.transform.position = leaderAt + new Vector3(0f, kDisplayHeight, 0f);
            shownDisplay.Show(shown, count, true);
            shownDisplay.gameObject.SetActive(true);
            PlayEffect(pickupSound);
        }

        public IEnumerator PresentItem(Item shown, int count)
        {
            if (!shown)
            {
                Debug.LogError(kNoRewardError);
                yield break;
            }
            var display = new ItemDisplay[1];
            IEnumerator show = ShowAndHold(shown, count, display, kItemHoldSeconds);
            while (show.MoveNext())
                yield return show.Current;
            CompAnimationController look = Look();
            if (display[0])
                display[0].gameObject.SetActive(false);
            PlayClip(look, kLowerClip);
            if (look)
                look.SetRepeat(true);
            PlayEffect(putAwaySound);
            if (!look || look.interruptible)
                yield return new WaitForSeconds(kPutAwaySeconds);
            else
                while (!look.interruptible)
                    yield return null;
            if (display[0])
                ObjectPool.DespawnStatic(display[0].gameObject, false);
        }

        // The reward shown, then held up for holdSeconds once the leader's clip can be interrupted.
        IEnumerator ShowAndHold(Item shown, int count, ItemDisplay[] display, float holdSeconds)
        {
            IEnumerator show = ShowReward(shown, count, display);
            while (show.MoveNext())
                yield return show.Current;
            CompAnimationController look = Look();
            while (look && !look.interruptible)
                yield return null;
            PlayClip(look, kHoldClip);
            yield return new WaitForSeconds(holdSeconds);
        }

        public IEnumerator PresentKey(Item shown, int count)
        {
            var display = new ItemDisplay[1];
            IEnumerator show = ShowAndHold(shown, count, display, kKeyHoldSeconds);
            while (show.MoveNext())
                yield return show.Current;
            CompAnimationController look = Look();
            ItemDisplay shownDisplay = display[0];
            var key = shown as KeyItem;
            IEnumerator fade = HoldUpMoves.FadeIntoKeyIcon(shownDisplay, key ? key.keyType : (KeyType?)null);
            while (fade.MoveNext())
                yield return fade.Current;
            IEnumerator lower = HoldUpMoves.LowerBackwards(look);
            while (lower.MoveNext())
                yield return lower.Current;
            HoldUpMoves.PutBack(shownDisplay);
        }

        public IEnumerator PresentBadge(Item shown, int count)
        {
            var display = new ItemDisplay[1];
            IEnumerator show = ShowAndHold(shown, count, display, kKeyHoldSeconds);
            while (show.MoveNext())
                yield return show.Current;
            CompAnimationController look = Look();
            ItemDisplay shownDisplay = display[0];
            if (shownDisplay)
            {
                if (shownDisplay.behaviour)
                    shownDisplay.behaviour.enabled = false;
                shownDisplay.gameObject.SetActive(false);
            }
            IEnumerator lower = HoldUpMoves.LowerBackwards(look);
            while (lower.MoveNext())
                yield return lower.Current;
            HoldUpMoves.PutBack(shownDisplay);
        }

        static bool PlayClip(CompAnimationController look, string clip)
        {
            if (!look || !look.HasClip(clip))
                return false;
            look.Play(clip, false, false, false);
            return true;
        }

        static int ActiveFrame(CompAnimationController look)
        {
            CompClipEntry entry = look.CurrentClip;
            return entry != null && entry.animation ? entry.animation.currentFrame : 0;
        }
    }
}

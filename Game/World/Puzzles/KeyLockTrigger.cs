using System.Collections;
using Battle;
using Flow;
using NorvoEngine;
using SpriteToolkit;
using TimelineAnimation;

namespace World
{
    // The tap target of a key lock: with a key of its kind the leader holds the key up, it fades into the
    // lock's key icon and the lock opens; without one the leader only reacts (and not even that while it
    // walks).
    public class KeyLockTrigger : MonoBehaviour
    {
        public const string kLockSound = "lock_open";
        const float kHoldSeconds = 0.15f;

        public sp2dUIItem uiItem;
        public KeyLock keyLock;
        public KeyType keyType;

        void OnEnable()
        {
            if (uiItem)
                uiItem.OnDown += OnPressed;
        }

        void OnDisable()
        {
            if (uiItem)
                uiItem.OnDown -= OnPressed;
        }

        static BattleCharacter Leader()
        {
            ExplorationManager manager = ExplorationManager.Instance;
            return manager && manager.leader ? manager.leader.GetCombatant() : null;
        }

        static bool Walking(BattleCharacter character)
        {
            return character && character.movement && character.movement.IsWalking();
        }

        public void OnPressed()
        {
            if (RoomArrivalTrigger.WorldBusy)
                return;
            InventoryState inventory = InventoryState.GetActive();
            if (inventory.GetKeyCount(keyType) <= 0)
            {
                BattleCharacter character = Leader();
                if (character && !Walking(character))
                    character.PlayReaction();
                return;
            }
            RoomArrivalTrigger.WorldBusy = true;
            if (uiItem)
                uiItem.enabled = false;
            if (keyLock)
                GameProgress.GetInstance().MarkUnlockedLock(keyLock.lockKey, false);
            inventory.UseKey(keyType, true);
            MonoBehaviour runner = InputBlocker.instance;
            if (!runner)
                runner = ExplorationManager.Instance;
            if (!runner && keyLock && keyLock.room)
                runner = keyLock.room;
            if (!runner)
                runner = this;
            runner.StartCoroutine(UnlockRoutine(runner == this));
        }

        // The first key item of the table that stands for keys of this kind.
        KeyItem FindKeyItem()
        {
            ExplorationManager manager = ExplorationManager.Instance;
            ItemTable table = manager && manager.itemTable ? manager.itemTable : ItemTable.GetInstance();
            if (!table)
                return null;
            foreach (KeyItem key in table.FindAllOfKind<KeyItem>())
                if (key && key.keyType == keyType)
                    return key;
            return null;
        }

        // Hidden as the lock opens; run on the trigger itself it hides last, since hiding stops it.
        IEnumerator UnlockRoutine(bool onSelf)
        {
            InputBlocker blocker = InputBlocker.instance;
            if (blocker)
                blocker.AddBlock(this);
            BattleCharacter character = Leader();
            while (Walking(character))
                yield return null;
            if (character)
            {
                character.StopSequence(true);
                character.busy = true;
            }
            KeyItem key = FindKeyItem();
            CompAnimationController look = character ? character.animation : null;
            if (look)
                look.SetRepeat(false);
            CompositeAnimation holdUp = HoldUpMoves.Play(look, HoldUpMoves.kHoldUpClip);
            SoundManager sounds = SoundManager.GetInstance();
            if (sounds)
                sounds.LoadAndPlayKeyed(kLockSound, SoundManager.EffectsGroup, "");
            IEnumerator wait = HoldUpMoves.UntilFrame(holdUp, HoldUpMoves.kShownFrame);
            while (wait.MoveNext())
                yield return wait.Current;
            Vector3 over = character ? character.transform.position : transform.position;
            ItemDisplay display = HoldUpMoves.ShowOver(over, key, 1, false);
            wait = HoldUpMoves.WhilePlaying(holdUp);
            while (wait.MoveNext())
                yield return wait.Current;
            HoldUpMoves.Play(look, HoldUpMoves.kHoldClip);
            yield return new WaitForSeconds(kHoldSeconds);
            wait = HoldUpMoves.FadeIntoKeyIcon(display, keyType);
            while (wait.MoveNext())
                yield return wait.Current;
            if (!onSelf)
                gameObject.SetActive(false);
            if (keyLock)
                keyLock.Unlock();
            wait = HoldUpMoves.LowerBackwards(look);
            while (wait.MoveNext())
                yield return wait.Current;
            HoldUpMoves.PutBack(display);
            if (character)
                character.busy = false;
            if (blocker)
                blocker.RemoveBlock(this);
            RoomArrivalTrigger.WorldBusy = false;
            if (onSelf)
                gameObject.SetActive(false);
        }
    }
}

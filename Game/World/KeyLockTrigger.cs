using System.Collections;
using Battle;
using NorvoEngine;
using SpriteToolkit;

namespace World
{
    // The tap target of a key lock: with a key of its kind the key is used and the lock opens; without
    // one nothing opens.
    public class KeyLockTrigger : MonoBehaviour
    {
        const float kUnlockSeconds = 0.9f; // the key shown and faded before the lock opens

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

        public void OnPressed()
        {
            if (RoomArrivalTrigger.WorldBusy)
                return;
            InventoryState inventory = InventoryState.GetActive();
            if (inventory.GetKeyCount(keyType) <= 0)
                return;
            RoomArrivalTrigger.WorldBusy = true;
            if (uiItem)
                uiItem.enabled = false;
            if (keyLock)
                GameProgress.GetInstance().MarkUnlockedLock(keyLock.lockKey, false);
            inventory.UseKey(keyType, true);
            InputBlocker blocker = InputBlocker.instance;
            MonoBehaviour runner = blocker ? (MonoBehaviour)blocker : this;
            runner.StartCoroutine(UnlockRoutine());
        }

        IEnumerator UnlockRoutine()
        {
            InputBlocker blocker = InputBlocker.instance;
            if (blocker)
                blocker.AddBlock(this);
            yield return new WaitForSeconds(kUnlockSeconds);
            if (keyLock)
                keyLock.Unlock();
            if (blocker)
                blocker.RemoveBlock(this);
            RoomArrivalTrigger.WorldBusy = false;
            // Last: without an input blocker this routine runs on the trigger itself.
            gameObject.SetActive(false);
        }
    }
}

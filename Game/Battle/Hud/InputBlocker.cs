using System.Collections;
using System.Collections.Generic;
using NorvoEngine;

namespace Battle
{
    // The exploration controller's input switch: any number of holders block the game's input objects,
    // each under its own key, counted; input comes back when the last block is lifted.
    public class InputBlocker : MonoBehaviour
    {
        public static InputBlocker instance;

        // Switched off while any block is held.
        public List<Behaviour> inputObjects = new List<Behaviour>();
        // The scene object the party is dealing with, such as the puzzle door whose key is being used.
        public GameObject focusObject;
        readonly Dictionary<object, int> blocks = new Dictionary<object, int>();

        void Awake() { instance = this; }

        void OnDestroy()
        {
            if (instance == this)
                instance = null;
        }

        // Shows a hint panel and waits until it has closed itself (deactivated its object); input stays
        // blocked meanwhile. The panel goes back to the pool afterwards.
        public IEnumerator RunPanel(GameObject panel)
        {
            if (!panel)
                yield break;
            AddBlock(panel);
            panel.SetActive(true);
            while (panel && panel.activeSelf)
                yield return null;
            RemoveBlock(panel);
            if (panel)
                World.ObjectPool.DespawnStatic(panel, false);
        }

        // Runs a step's own sequence to its end with input blocked (under the step's key), then lifts the
        // block. The sequence itself runs on the blocker, so it ends even when the routine that waits for it
        // is stopped; stopping that routine (disposing it) lifts the block at once.
        public IEnumerator RunStep(World.WorldObject step)
        {
            if (!step)
                yield break;
            AddBlock(step);
            try
            {
                yield return StartCoroutine(step.RunSequence());
            }
            finally
            {
                RemoveBlock(step);
            }
        }

        public bool IsBlocked() { return blocks.Count > 0; }

        public int BlockCount(object key)
        {
            int count;
            return key != null && blocks.TryGetValue(key, out count) ? count : 0;
        }

        public void AddBlock(object key)
        {
            if (key == null)
            {
                Debug.LogError("InputBlocker: a block needs a key");
                return;
            }
            blocks[key] = BlockCount(key) + 1;
            if (blocks.Count == 1 && blocks[key] == 1)
                SetInputEnabled(false);
        }

        // A key that holds no block is ignored.
        public void RemoveBlock(object key)
        {
            int count = BlockCount(key);
            if (count == 0)
                return;
            if (count > 1)
            {
                blocks[key] = count - 1;
                return;
            }
            blocks.Remove(key);
            if (blocks.Count == 0)
                SetInputEnabled(true);
        }

        void SetInputEnabled(bool enabledNow)
        {
            foreach (Behaviour input in inputObjects)
                if (input)
                    input.enabled = enabledNow;
        }
    }
}

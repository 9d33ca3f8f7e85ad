using System.Collections;
using NorvoEngine;
using World;

namespace Battle
{
    // The pooled banner of the side that opens a turn: shown after its start delay, then back to the pool.
    public class TurnBanner : MonoBehaviour
    {
        public float showSeconds = 1.0f;
        public GameObject look;
        bool delayed;

        public bool IsDelayed() { return delayed; }

        public void Play(float startDelay)
        {
            delayed = startDelay > 0f;
            if (look)
                look.SetActive(!delayed);
            StopAllCoroutines();
            StartCoroutine(Show(startDelay));
        }

        IEnumerator Show(float startDelay)
        {
            if (startDelay > 0f)
                yield return new WaitForSeconds(startDelay);
            delayed = false;
            if (look)
                look.SetActive(true);
            yield return new WaitForSeconds(showSeconds);
            ObjectPool.DespawnStatic(gameObject, false);
        }
    }
}

using System;
using System.Collections;
using NorvoEngine;

namespace Battle
{
    // The battle HUD's gauge of a charged blast: it fills for chargeSeconds, raises WindowOpened with the
    // seconds left once no more than TapWindowLength is left, and Blasted when it is full. Pooled; the
    // move that spawns it runs its sequence and unsubscribes when it is done.
    public class BlastWindow : MonoBehaviour
    {
        public float chargeSeconds = 1.5f;
        public event Action<float> WindowOpened;
        public event Action Blasted;
        float elapsed;

        public IEnumerator Run()
        {
            elapsed = 0f;
            bool opened = false;
            while (true)
            {
                float left = chargeSeconds - elapsed;
                if (!opened && left <= BattleAction.TapWindowLength)
                {
                    opened = true;
                    Action<float> open = WindowOpened;
                    if (open != null && left > 0f)
                        open(left);
                }
                if (left <= 0f)
                    break;
                yield return null;
                elapsed += Time.deltaTime;
            }
            Action blast = Blasted;
            if (blast != null)
                blast();
        }

        public float GetFill() { return chargeSeconds > 0f ? Mathf.Clamp01(elapsed / chargeSeconds) : 1f; }
    }
}

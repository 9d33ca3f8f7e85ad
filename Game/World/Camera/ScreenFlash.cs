using System.Collections;
using NorvoEngine;
using SpriteToolkit;

namespace World
{
    // A full-screen overlay shown in a colour for a time, optionally fading out. A new flash restarts a
    // running one.
    public class ScreenFlash : MonoBehaviour
    {
        public sp2dBaseSprite overlay;
        Coroutine routine;

        public void FlashColor(float duration, Color colour, bool fade)
        {
            if (overlay)
                overlay.SetColor(colour);
            Flash(duration, fade);
        }

        public void Flash(float duration, bool fade)
        {
            if (!overlay)
            {
                Debug.LogError("ScreenFlash " + name + ": no overlay is set");
                return;
            }
            if (routine != null)
                StopCoroutine(routine);
            routine = StartCoroutine(FlashRoutine(duration, fade));
        }

        IEnumerator FlashRoutine(float duration, bool fade)
        {
            overlay.gameObject.SetActive(true);
            if (!fade)
            {
                yield return new WaitForSeconds(duration);
            }
            else
            {
                float startAlpha = overlay.color.a;
                for (float left = duration - Time.deltaTime; duration > 0f && left > 0f; left -= Time.deltaTime)
                {
                    Color c = overlay.color;
                    overlay.SetColor(new Color(c.r, c.g, c.b, startAlpha * left / duration));
                    yield return null;
                }
            }
            overlay.gameObject.SetActive(false);
            overlay.SetColor(Color.white);
            routine = null;
        }
    }
}

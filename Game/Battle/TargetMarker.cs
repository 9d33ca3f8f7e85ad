using System.Collections;
using NorvoEngine;

namespace Battle
{
    // The marker the battle HUD shows on a chosen target. marking says whether it is meant to be shown;
    // a hide fades it for kHideSeconds and then takes the picture away.
    public class TargetMarker : MonoBehaviour
    {
        public const float kHideSeconds = 0.25f;

        public GameObject picture;
        public bool marking;
        IEnumerator hiding;

        public void Show()
        {
            StopHiding();
            marking = true;
            if (picture)
                picture.SetActive(true);
        }

        // A second Hide while one runs changes nothing.
        public void Hide()
        {
            marking = false;
            if (hiding != null || !gameObject.activeInHierarchy)
            {
                if (hiding == null && picture)
                    picture.SetActive(false);
                return;
            }
            hiding = HideSequence();
            StartCoroutine(hiding);
        }

        public bool IsHiding() { return hiding != null; }

        void StopHiding()
        {
            if (hiding == null)
                return;
            StopCoroutine(hiding);
            hiding = null;
        }

        IEnumerator HideSequence()
        {
            yield return new WaitForSeconds(kHideSeconds);
            if (picture)
                picture.SetActive(false);
            hiding = null;
        }

        void OnDisable() { StopHiding(); }
    }
}

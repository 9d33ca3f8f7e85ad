using System.Collections;
using NorvoEngine;
using World;

namespace Battle
{
    // The marker on the character a move aims at, a pooled piece: Show puts it up (or, during its hide,
    // cancels the hide and keeps it), Hide plays the hide clip and after kHideSeconds gives the marker
    // back to the pool. A marker that lives on a character instead of in the pool (picture set) takes
    // only its picture away and stays where it is.
    public class TargetMarker : MonoBehaviour
    {
        public const string kIdleState = "Idle";
        public const string kHideState = "Hide"; // the same name as the minigame panels' hide clip
        public const float kHideSeconds = 1.0f;

        public Animator animator;
        public GameObject picture;
        public bool marking;
        IEnumerator hideRoutine;

        public void Show()
        {
            marking = true;
            if (picture)
                picture.SetActive(true);
            if (hideRoutine != null)
            {
                StopCoroutine(hideRoutine);
                hideRoutine = null;
                if (animator)
                    animator.Play(kIdleState);
                return;
            }
            if (!gameObject.activeSelf)
                gameObject.SetActive(true);
        }

        // Once: a second Hide while one runs, or a Hide of an inactive marker, does nothing.
        public void Hide()
        {
            marking = false;
            if (hideRoutine != null || !gameObject.activeInHierarchy)
                return;
            hideRoutine = HideRoutine();
            StartCoroutine(hideRoutine);
        }

        public bool IsHiding() { return hideRoutine != null; }

        IEnumerator HideRoutine()
        {
            if (animator)
                animator.Play(kHideState);
            yield return SecondsWaits.For(kHideSeconds);
            hideRoutine = null;
            if (picture)
                picture.SetActive(false);
            else
                ObjectPool.DespawnStatic(gameObject, false);
        }

        // An inactive object runs no coroutines: a hide cut short by a deactivation is over.
        void OnDisable() { hideRoutine = null; }
    }
}

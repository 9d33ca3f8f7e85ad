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
        // The hide's steps, kept and begun over for each hide: every move aimed at a character hides its
        // marker, and a fresh routine for each would stay for the collector.
        HideSteps hideSteps;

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
            if (hideSteps == null)
                hideSteps = new HideSteps(this);
            else
                StopCoroutine(hideSteps); // a hide the component's disabling cut short may still wait
            hideSteps.Begin();
            hideRoutine = hideSteps;
            StartCoroutine(hideRoutine);
        }

        public bool IsHiding() { return hideRoutine != null; }

        // The hide clip, then after kHideSeconds the picture taken away or the marker given back.
        sealed class HideSteps : StepRun
        {
            readonly TargetMarker marker;

            public HideSteps(TargetMarker marker) { this.marker = marker; }

            public void Begin()
            {
                Rewind();
            }

            public override bool MoveNext()
            {
                if (step == 0)
                {
                    if (marker.animator)
                        marker.animator.Play(kHideState);
                    step = 1;
                    current = SecondsWaits.For(kHideSeconds);
                    return true;
                }
                if (step != 1)
                    return false;
                step = 2;
                current = null;
                marker.hideRoutine = null;
                if (marker.picture)
                    marker.picture.SetActive(false);
                else
                    ObjectPool.DespawnStatic(marker.gameObject, false);
                return false;
            }
        }

        // An inactive object runs no coroutines: a hide cut short by a deactivation is over.
        void OnDisable() { hideRoutine = null; }
    }
}

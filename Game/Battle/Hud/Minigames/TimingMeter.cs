using System.Collections;
using System.Collections.Generic;
using NorvoEngine;
using TimelineAnimation;

namespace Battle
{
    // The meter of the timing ability: a timeline clip the player stops with one tap. The ability grades
    // the stopped frame against bestFrames and badFrames and plays the popup's routines; each use starts
    // with the popup at scale one and the meter unrotated (reset whenever the pooled meter is enabled).
    public class TimingMeter : MonoBehaviour
    {
        public const string kSuccessState = "Success";
        public const string kEmptyState = "Empty";
        public const string kHideState = TargetMarker.kHideState;
        public const float kSuccessSeconds = 1.0f;
        public const float kCloseSeconds = 0.35f;

        public CompAnimationController controller;
        public Animator popup;
        public List<int> bestFrames = new List<int>();
        public List<int> badFrames = new List<int>();

        void OnEnable()
        {
            if (popup)
                popup.transform.localScale = Vector3.one;
            transform.rotation = Quaternion.identity;
        }

        public IEnumerator SuccessRoutine()
        {
            Play(kSuccessState);
            yield return new WaitForSeconds(kSuccessSeconds);
            Play(kEmptyState);
        }

        public IEnumerator CloseRoutine()
        {
            Play(kHideState);
            yield return new WaitForSeconds(kCloseSeconds);
            Play(kEmptyState);
        }

        void Play(string state)
        {
            if (popup)
                popup.Play(state);
        }
    }
}

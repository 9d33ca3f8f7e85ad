using System.Collections;
using NorvoEngine;

namespace Flow
{
    // A panel with one content for English and another for every other language.
    public class LanguageVariantPanel : MonoBehaviour
    {
        // Seconds of game time the hide animation takes.
        public const float kHideDelay = 0.2f;

        public Animator animator;
        public GameObject variantA;
        public GameObject variantB;
        Coroutine hideRoutine;

        void Start()
        {
            bool english = Language.GetCurrentLanguage() == LanguageCode.EN;
            if (variantA)
                variantA.SetActive(english);
            if (variantB)
                variantB.SetActive(!english);
        }

        void OnDisable() { hideRoutine = null; }

        public void Show()
        {
            if (hideRoutine != null)
            {
                StopCoroutine(hideRoutine);
                hideRoutine = null;
            }
            PanelAnimation.Play(animator, PanelAnimation.ShowState);
            if (!gameObject.activeSelf)
                gameObject.SetActive(true);
        }

        public void Hide()
        {
            if (hideRoutine == null && gameObject.activeSelf)
                hideRoutine = StartCoroutine(HideRoutine());
        }

        IEnumerator HideRoutine()
        {
            PanelAnimation.Play(animator, PanelAnimation.HideState);
            yield return new WaitForSeconds(kHideDelay);
            gameObject.SetActive(false);
            hideRoutine = null;
        }
    }
}

using System;
using System.Collections;
using NorvoEngine;

namespace World
{
    // A pooled panel that offers destinations on pages and reports the one chosen.
    public class PopupPanel : MonoBehaviour
    {
        public const string kPoolName = "PopupPanel";
        // Seconds of game time the closing animation takes.
        public const float kCloseDelay = 0.2f;

        public Animator animator;
        public bool optionFlag;
        public int startPage;

        public event Action<PopupPanel> Closed;
        public event Action<int> ResultChosen;

        bool closing;

        // Only a closed panel opens.
        public void Open(bool option, int page)
        {
            if (gameObject.activeSelf)
                return;
            optionFlag = option;
            startPage = page;
            closing = false;
            gameObject.SetActive(true);
        }

        public void Choose(int result)
        {
            Action<int> handlers = ResultChosen;
            if (handlers != null)
                handlers(result);
        }

        public void Close(bool immediate)
        {
            if (!gameObject.activeSelf || closing)
                return;
            if (immediate)
            {
                Finish();
                return;
            }
            closing = true;
            StartCoroutine(CloseRoutine());
        }

        IEnumerator CloseRoutine()
        {
            if (animator && animator.runtimeAnimatorController)
                animator.Play("Hide");
            yield return new WaitForSeconds(kCloseDelay);
            Finish();
        }

        void Finish()
        {
            closing = false;
            gameObject.SetActive(false);
            Action<PopupPanel> handlers = Closed;
            if (handlers != null)
                handlers(this);
        }
    }
}

using System;
using System.Collections;
using NorvoEngine;
using SpriteToolkit;
using World;

namespace Flow
{
    // The pooled yes-or-no popup: a title, a message and a confirm button's text. A click hides it;
    // Confirmed or Cancelled comes once per showing when the hide has played, then the popup goes back to
    // the pool with no subscribers left, so a reused popup starts clean.
    public class ConfirmationPopup : MonoBehaviour
    {
        public const string kPoolName = "ConfirmationPopup";
        public const string kHideState = "Hide";
        const float kHideSeconds = 0.167f; // the hide state's length

        public sp2dTextMesh titleText;
        public sp2dTextMesh messageText;
        public sp2dTextMesh buttonText;
        public sp2dUIItem confirmItem;
        public sp2dUIItem cancelItem;
        public sp2dUIItem closeItem;
        public Animator animator;
        public bool wasConfirmed;

        public event Action Confirmed;
        public event Action Cancelled;

        // Null, with an error, when the pool has no such popup.
        public static ConfirmationPopup Show(string title, string message, string button)
        {
            ObjectPool pool = ObjectPool.GetInstance();
            ConfirmationPopup popup = pool ? pool.SpawnAs<ConfirmationPopup>(kPoolName, false) : null;
            if (!popup)
            {
                Debug.LogError("ConfirmationPopup: the object pool has no \"" + kPoolName + "\"");
                return null;
            }
            if (popup.titleText)
                popup.titleText.SetText(title);
            if (popup.messageText)
                popup.messageText.SetText(message);
            if (popup.buttonText)
                popup.buttonText.SetText(button);
            popup.gameObject.SetActive(true);
            return popup;
        }

        void OnEnable()
        {
            wasConfirmed = false;
            if (confirmItem)
                confirmItem.OnClick += OnConfirmClicked;
            if (cancelItem)
                cancelItem.OnClick += OnCancelClicked;
            if (closeItem)
                closeItem.OnClick += OnCancelClicked;
        }

        void OnDisable() { RemoveClickHandlers(); }

        void RemoveClickHandlers()
        {
            if (confirmItem)
                confirmItem.OnClick -= OnConfirmClicked;
            if (cancelItem)
                cancelItem.OnClick -= OnCancelClicked;
            if (closeItem)
                closeItem.OnClick -= OnCancelClicked;
        }

        void OnConfirmClicked() { Close(true); }

        void OnCancelClicked() { Close(false); }

        void Close(bool confirmed)
        {
            wasConfirmed = confirmed;
            StartCoroutine(CloseRoutine());
        }

        // The popup plays its hide state before it answers, and takes no second click meanwhile.
        IEnumerator CloseRoutine()
        {
            RemoveClickHandlers();
            if (animator)
                animator.Play(kHideState);
            yield return new WaitForSeconds(kHideSeconds);
            if (wasConfirmed)
                RaiseConfirmed();
            else
                RaiseCancelled();
            Confirmed = null;
            Cancelled = null;
            ObjectPool.DespawnStatic(gameObject, true);
            // Without a pool there is nowhere to go back to: it only hides.
            if (!ObjectPool.GetInstance())
                gameObject.SetActive(false);
        }

        public void RaiseConfirmed()
        {
            Action handlers = Confirmed;
            if (handlers != null)
                handlers();
        }

        public void RaiseCancelled()
        {
            Action handlers = Cancelled;
            if (handlers != null)
                handlers();
        }
    }
}

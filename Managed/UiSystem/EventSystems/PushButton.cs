// The clickable widget: a primary-button click or a submit invokes onClick. A submit also shows the pushed
// look for about the tint's fade time, then the look the flags describe again.
using System.Collections;
using NorvoEngine.EventSystems;

namespace NorvoEngine.UI
{
    public class PushButton : SelectableBase, IPointerClickHandler, ISubmitHandler
    {
        [SerializeField] PushButtonClickedEvent m_OnClick = new PushButtonClickedEvent();

        protected PushButton() { }

        public PushButtonClickedEvent onClick { get { return m_OnClick; } set { m_OnClick = value; } }

        public virtual void OnSubmitted(BaseEventData eventData)
        {
            Press();
            // A listener may have disabled or deactivated the button.
            if (!IsActive() || !CanInteract())
                return;
            ApplyVisualState(VisualState.Pushed, false);
            StartCoroutine(FinishSubmitFade());
        }

        public virtual void OnPointerClicked(PointerEventData eventData)
        {
            if (eventData.button != PointerButton.Left)
                return;
            Press();
        }

        void Press()
        {
            if (!IsActive() || !CanInteract())
                return;
            m_OnClick.Invoke();
        }

        // Each submit runs its own; each restores the computed state when its time is up.
        IEnumerator FinishSubmitFade()
        {
            float fadeTime = tintColors.fadeTime;
            float elapsed = 0f;
            while (elapsed < fadeTime)
            {
                elapsed += Time.unscaledDeltaTime;
                yield return null;
            }
            ApplyVisualState(currentVisualState, false);
        }
    }
}

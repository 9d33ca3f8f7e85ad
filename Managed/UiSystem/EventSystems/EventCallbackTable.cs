// Binds callbacks to the UI events of its game object from scene data, without code: every entry of
// an event's kind runs, in list order. The table does not consume the event.
using System.Collections.Generic;

namespace NorvoEngine.EventSystems
{
    public class EventCallbackTable : MonoBehaviour, IPointerEnterHandler, IPointerExitHandler, IPointerDownHandler,
                                      IPointerUpHandler, IPointerClickHandler, IInitializePotentialDragHandler,
                                      IBeginDragHandler, IDragHandler, IEndDragHandler, IDropHandler, IScrollHandler,
                                      IUpdateSelectedHandler, ISelectHandler, IDeselectHandler, IMoveHandler,
                                      ISubmitHandler, ICancelHandler
    {
        // Null until scene data fill it; several entries may name the same kind.
        public List<EventCallbackEntry> entries;

        public virtual void OnCancelled(BaseEventData eventData) { RunEntries(EventCallbackKind.Cancel, eventData); }

        public virtual void OnSubmitted(BaseEventData eventData) { RunEntries(EventCallbackKind.Submit, eventData); }

        public virtual void OnDragEnded(PointerEventData eventData) { RunEntries(EventCallbackKind.DragEnd, eventData); }

        public virtual void OnDragStarted(PointerEventData eventData) { RunEntries(EventCallbackKind.DragStart, eventData); }

        public virtual void OnDragCandidate(PointerEventData eventData)
        {
            RunEntries(EventCallbackKind.DragCandidate, eventData);
        }

        public virtual void OnSelectedTick(BaseEventData eventData) { RunEntries(EventCallbackKind.SelectedTick, eventData); }

        public virtual void OnMoved(MoveEventData eventData) { RunEntries(EventCallbackKind.Move, eventData); }

        public virtual void OnScrolled(PointerEventData eventData) { RunEntries(EventCallbackKind.Scroll, eventData); }

        public virtual void OnDeselected(BaseEventData eventData) { RunEntries(EventCallbackKind.Deselect, eventData); }

        public virtual void OnSelected(BaseEventData eventData) { RunEntries(EventCallbackKind.Select, eventData); }

        public virtual void OnPointerClicked(PointerEventData eventData) { RunEntries(EventCallbackKind.PointerClick, eventData); }

        public virtual void OnPointerReleased(PointerEventData eventData) { RunEntries(EventCallbackKind.PointerUp, eventData); }

        public virtual void OnPointerPressed(PointerEventData eventData) { RunEntries(EventCallbackKind.PointerDown, eventData); }

        public virtual void OnDropped(PointerEventData eventData) { RunEntries(EventCallbackKind.Drop, eventData); }

        public virtual void OnDragged(PointerEventData eventData) { RunEntries(EventCallbackKind.Drag, eventData); }

        public virtual void OnPointerExited(PointerEventData eventData) { RunEntries(EventCallbackKind.PointerExit, eventData); }

        public virtual void OnPointerEntered(PointerEventData eventData) { RunEntries(EventCallbackKind.PointerEnter, eventData); }

        // The count is read once: entries a callback appends wait for the next event (and one that
        // removes entries ends the walk early instead of running past the list).
        public void RunEntries(EventCallbackKind kind, BaseEventData eventData)
        {
            if (entries == null)
                return;
            int count = entries.Count;
            for (int i = 0; i < count && i < entries.Count; ++i)
            {
                EventCallbackEntry entry = entries[i];
                if (entry != null && entry.eventKind == kind && entry.callbacks != null)
                    entry.callbacks.Invoke(eventData);
            }
        }
    }
}

// The UI events scene's sprites: each tints itself and says so when the event system reaches it, so a
// run of the headless player shows which events came where. Grey while idle, light while hovered,
// green once clicked, orange while dragged (and after), blue once something was dropped on it.
using NorvoEngine;
using NorvoEngine.EventSystems;

public class UiEventsShowcase : MonoBehaviour, IPointerEnterHandler, IPointerExitHandler, IPointerDownHandler,
                                IPointerUpHandler, IPointerClickHandler, IBeginDragHandler, IDragHandler,
                                IEndDragHandler, IDropHandler
{
    static readonly Color kIdle = new Color(0.5f, 0.5f, 0.5f, 1f);
    static readonly Color kHovered = new Color(0.8f, 0.8f, 0.8f, 1f);
    static readonly Color kClicked = new Color(0f, 1f, 0f, 1f);
    static readonly Color kDragged = new Color(1f, 0.5f, 0f, 1f);
    static readonly Color kDropped = new Color(0f, 0f, 1f, 1f);

    // Set by the lasting events, so hover changes do not cover them.
    bool m_Marked;

    void Start() { Tint(kIdle); }

    void Tint(Color color)
    {
        SpriteRenderer sprite = GetComponent<SpriteRenderer>();
        if (sprite != null)
            sprite.color = color;
    }

    void Say(string what) { Debug.Log("UI events: " + gameObject.name + " " + what); }

    void Mark(Color color)
    {
        m_Marked = true;
        Tint(color);
    }

    public void OnPointerEntered(PointerEventData eventData)
    {
        Say("enter");
        if (!m_Marked)
            Tint(kHovered);
    }

    public void OnPointerExited(PointerEventData eventData)
    {
        Say("exit");
        if (!m_Marked)
            Tint(kIdle);
    }

    public void OnPointerPressed(PointerEventData eventData) { Say("down"); }

    public void OnPointerReleased(PointerEventData eventData) { Say("up"); }

    public void OnPointerClicked(PointerEventData eventData)
    {
        Say("click");
        Mark(kClicked);
    }

    public void OnDragStarted(PointerEventData eventData)
    {
        Say("drag start");
        Mark(kDragged);
    }

    // Every moved frame of a drag: said once a drag, not every frame.
    public void OnDragged(PointerEventData eventData) { }

    public void OnDragEnded(PointerEventData eventData) { Say("drag end"); }

    public void OnDropped(PointerEventData eventData)
    {
        Say("drop");
        Mark(kDropped);
    }
}

// The UI graphics scene's swatches: one may fade its alpha when the scene starts, and a tap recolours
// the tapped one and says so, so a run of the headless player shows which graphic the canvas's
// raycaster found under the finger.
using NorvoEngine;
using NorvoEngine.EventSystems;
using NorvoEngine.UI;

public class UiGraphicsShowcase : MonoBehaviour, IPointerClickHandler
{
    // Below 0: no fade.
    public float fadeToAlpha = -1;
    // Seconds.
    public float fadeDuration = 0.5f;
    public Color tapColour = Color.white;

    void Start()
    {
        if (fadeToAlpha >= 0)
            GetComponent<Graphic>().FadeAlpha(fadeToAlpha, fadeDuration, false);
    }

    public void OnPointerClicked(PointerEventData eventData)
    {
        Debug.Log("UI graphics: tapped " + gameObject.name);
        GetComponent<Graphic>().color = tapColour;
    }
}

// The UI sprites scene's square under the disc: a tap that reaches it says so, so a run of the headless
// player shows that the disc let a tap on its transparent corner through.
using NorvoEngine;
using NorvoEngine.EventSystems;

public class UiSpritesShowcase : MonoBehaviour, IPointerClickHandler
{
    public void OnPointerClicked(PointerEventData eventData) { Debug.Log("UI sprites: tapped " + gameObject.name); }
}

// The UI widgets scene's reporter: says which button was clicked and which toggle turned on or off, so a
// run of the headless player shows what its taps reached.
using NorvoEngine;
using NorvoEngine.UI;

public class UiWidgetsReport : MonoBehaviour
{
    void Start()
    {
        foreach (PushButton button in GetComponentsInChildren<PushButton>(true))
        {
            string name = button.name;
            button.onClick.AddListener(() => Debug.Log("UI widgets: clicked " + name));
        }
        foreach (Toggle toggle in GetComponentsInChildren<Toggle>(true))
        {
            string name = toggle.name;
            toggle.onValueChanged.AddListener(on => Debug.Log("UI widgets: " + name + (on ? " on" : " off")));
        }
    }
}

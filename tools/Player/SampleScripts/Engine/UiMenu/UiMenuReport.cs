// The UI menu scene's reporter: says which button was clicked, how the toggle and the slider were set and
// which name was entered, and works the drop-down-like list: its button opens the column of choices below
// it, a choice closes the column and becomes the button's label, and Escape closes it choosing nothing.
using NorvoEngine;
using NorvoEngine.EventSystems;
using NorvoEngine.UI;

public class UiMenuReport : MonoBehaviour
{
    GameObject m_ListButton;
    GameObject m_ListColumn;

    void Start()
    {
        foreach (PushButton button in GetComponentsInChildren<PushButton>(true))
        {
            ToggleSet[] choices = button.GetComponentsInChildren<ToggleSet>(true);
            if (choices.Length > 0)
            {
                MakeList(button, choices[0]);
                m_ListButton = button.gameObject;
                m_ListColumn = choices[0].gameObject;
            }
            else
                Report(button);
        }
        foreach (Toggle toggle in GetComponentsInChildren<Toggle>(true))
        {
            if (toggle.group != null)
                continue;
            string name = toggle.name;
            toggle.onValueChanged.AddListener(on => Debug.Log("UI menu: " + name + (on ? " on" : " off")));
        }
        foreach (ValueSlider slider in GetComponentsInChildren<ValueSlider>(true))
        {
            string name = slider.name;
            slider.valueChanged.AddListener(value => Debug.Log("UI menu: " + name + " " + value.ToString("0.00")));
        }
        foreach (TextEntryField field in GetComponentsInChildren<TextEntryField>(true))
            field.onSubmit.AddListener(entered => Debug.Log("UI menu: name '" + entered + "'"));
    }

    // Escape while the list is open closes it and puts the keys back on its button. (While the name is edited the
    // keyboard takes Escape, and the name goes back to what it was.)
    void Update()
    {
        if (m_ListColumn == null || !m_ListColumn.activeSelf || !Input.GetKeyDown("escape"))
            return;
        m_ListColumn.SetActive(false);
        Debug.Log("UI menu: list closed");
        if (EventSystem.activeInstance != null)
            EventSystem.activeInstance.Select(m_ListButton);
    }

    static void Report(PushButton button)
    {
        string name = button.name;
        button.onClick.AddListener(() => Debug.Log("UI menu: clicked " + name));
    }

    // The button's own label is its direct child; the choices carry labels of their own.
    static void MakeList(PushButton button, ToggleSet choices)
    {
        Transform labelObject = button.transform.Find("Label");
        TextGraphic label = labelObject != null ? labelObject.GetComponent<TextGraphic>() : null;
        GameObject column = choices.gameObject;
        button.onClick.AddListener(() => column.SetActive(!column.activeSelf));
        foreach (Toggle choice in column.GetComponentsInChildren<Toggle>(true))
        {
            Toggle chosen = choice;
            chosen.onValueChanged.AddListener(on =>
            {
                if (!on)
                    return;
                if (label != null)
                    label.text = chosen.name;
                column.SetActive(false);
                Debug.Log("UI menu: list chose '" + chosen.name + "'");
            });
        }
    }
}

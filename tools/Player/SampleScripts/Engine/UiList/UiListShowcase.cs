// The touch UI list scene's script: fills the scroll area's column with rows cloned from its first row,
// two colours in turn, and prints what the player does with the list, the name field and the drop-down
// (the scroll position once the list comes to rest). The name field is the UI system's, so it takes every
// editing key.
using System.Globalization;
using NorvoEngine;
using NorvoEngine.UI;
using SpriteToolkit;

public class UiListShowcase : MonoBehaviour
{
    public sp2dUIRowColumnFrame column;
    public sp2dUIFrame rowTemplate;
    public int rowCount = 20;
    public int otherRowSprite;
    public sp2dUIScrollableArea area;
    public TextEntryField nameField;
    public sp2dUIDropDownList weapons;
    bool scrolling;

    void Start()
    {
        for (int i = 0; i < rowCount; ++i)
        {
            sp2dUIFrame row = i == 0 ? rowTemplate : ((GameObject)Instantiate(rowTemplate.gameObject)).GetComponent<sp2dUIFrame>();
            row.name = "Row " + i;
            GameObject face = row.transform.GetChild(0).gameObject;
            row.layoutItems[0].gameObj = face;
            if (i % 2 == 1)
                face.GetComponent<sp2dSprite>().SetSprite(otherRowSprite);
            column.AddLayout(row, sp2dUIFrameEntry.FixedSizeItem);
        }
        Debug.Log(string.Format(CultureInfo.InvariantCulture, "UI list: {0} rows, content {1:F1} long", rowCount,
                                area.ContentLength));
        area.OnScroll += a => scrolling = true;
        nameField.onTextChanged.AddListener(name => Debug.Log("UI list: name '" + name + "'"));
        weapons.OnSelectionChanged += () => Debug.Log("UI list: weapon " + weapons.SelectedItem);
    }

    void Update()
    {
        if (scrolling && !area.IsSwiping)
        {
            scrolling = false;
            Debug.Log(string.Format(CultureInfo.InvariantCulture, "UI list: at rest at {0:F2}", area.Value));
        }
    }
}

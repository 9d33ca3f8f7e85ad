using System;
using System.Collections.Generic;
using NorvoEngine;

namespace SpriteToolkit
{
    // A drop-down selector of texts: a press on the button opens or closes a column of entries cloned
    // from one template (made on demand, reused), and choosing an entry closes it and selects that entry.
    // At most one entry looks highlighted. Every selection applied, changed or not, raises
    // OnSelectionChanged and sends selectionMessage.
    public class sp2dUIDropDownList : MonoBehaviour
    {
        const string kEntryName = "DropDownEntry";

        public sp2dUIItem dropDownButton;
        public sp2dTextMesh selectedTextMesh;
        public sp2dUIDropDownItem itemTemplate;
        public string[] startingItems = new string[0];
        public List<string> items = new List<string>();
        public string selectionMessage = "";
        public List<sp2dUIDropDownItem> entryItems = new List<sp2dUIDropDownItem>();
        public sp2dUIFrame buttonLayout;
        public sp2dUIFrame itemLayout;
        public float buttonHeight;
        public int startingIndex;
        public int index;
        public bool isExpanded;
        Action onSelectionChanged;

        public event Action OnSelectionChanged
        {
            add { lock (this) onSelectionChanged += value; }
            remove { lock (this) onSelectionChanged -= value; }
        }

        // Editing or replacing the list rebuilds nothing until UpdateList.
        public List<string> Items { get { return items; } set { items = value ?? new List<string>(); } }

        public int Index
        {
            get { return index; }
            set
            {
                index = Mathf.Clamp(value, 0, Mathf.Max(0, items.Count - 1));
                ApplySelection();
            }
        }

        public string SelectedItem { get { return index >= 0 && index < items.Count ? items[index] : ""; } }

        public GameObject SendMessageTarget
        {
            get { return dropDownButton != null ? dropDownButton.sendMessageTarget : null; }
            set
            {
                if (dropDownButton != null)
                    dropDownButton.sendMessageTarget = value;
            }
        }

        public sp2dUIFrame ButtonLayout { get { return buttonLayout; } set { buttonLayout = value; } }
        public sp2dUIFrame ItemLayout { get { return itemLayout; } set { itemLayout = value; } }
        public bool IsExpanded { get { return isExpanded; } }

        void Awake()
        {
            if (startingItems != null)
                items.AddRange(startingItems);
            index = startingIndex;
            if (itemTemplate != null)
                itemTemplate.gameObject.SetActive(false);
            else
                Debug.LogError(sp2dUIConstants.kDropDownWithoutTemplate + name);
            UpdateList();
        }

        // The list opens on the press itself, not on the click.
        void OnEnable()
        {
            if (dropDownButton != null)
                dropDownButton.OnDown += HandleButtonDown;
        }

        // A list put away open (its menu closed under it) comes back closed.
        void OnDisable()
        {
            if (dropDownButton != null)
                dropDownButton.OnDown -= HandleButtonDown;
            if (isExpanded)
                CollapseList();
        }

        void OnDestroy()
        {
            foreach (sp2dUIDropDownItem entry in entryItems)
            {
                if (entry == null)
                    continue;
                entry.OnChosen -= HandleItemSelected;
                if (entry.hoverButton != null)
                    entry.hoverButton.OnOverChanged -= HandleHoverToggle;
            }
        }

        void HandleButtonDown()
        {
            if (isExpanded)
                CollapseList();
            else
                ExpandList();
        }

        public void UpdateList()
        {
            for (int i = items.Count; i < entryItems.Count; ++i)
                entryItems[i].gameObject.SetActive(false);
            while (entryItems.Count < items.Count)
            {
                sp2dUIDropDownItem made = CreateEntry();
                if (made == null)
                    break;
                entryItems.Add(made);
            }
            int placed = Mathf.Min(items.Count, entryItems.Count);
            for (int i = 0; i < placed; ++i)
            {
                sp2dUIDropDownItem entry = entryItems[i];
                Vector3 local = entry.transform.localPosition;
                if (buttonLayout != null && itemLayout != null)
                    local.y = buttonLayout.boundsMin.y - i * (itemLayout.boundsMax.y - itemLayout.boundsMin.y);
                else
                    local.y = -buttonHeight - i * entry.itemHeight;
                entry.transform.localPosition = local;
                if (entry.label != null)
                    entry.LabelText = items[i];
                entry.index = i;
            }
            ApplySelection();
        }

        // Clones start inactive, like the template, and only ExpandList shows them.
        sp2dUIDropDownItem CreateEntry()
        {
            if (itemTemplate == null)
                return null;
            Transform template = itemTemplate.transform;
            var clone = (GameObject)Instantiate(itemTemplate.gameObject);
            clone.name = kEntryName;
            clone.transform.parent = transform;
            clone.transform.localPosition = template.localPosition;
            clone.transform.localRotation = template.localRotation;
            clone.transform.localScale = template.localScale;
            var entry = clone.GetComponent<sp2dUIDropDownItem>();
            entry.OnChosen += HandleItemSelected;
            entry.hoverButton = clone.GetComponent<sp2dUIUpDownHoverButton>();
            if (entry.hoverButton != null)
                entry.hoverButton.OnOverChanged += HandleHoverToggle;
            else
                Debug.LogError(sp2dUIConstants.kDropDownEntryWithoutHover + name);
            return entry;
        }

        void ExpandList()
        {
            isExpanded = true;
            int shown = Mathf.Min(items.Count, entryItems.Count);
            for (int i = 0; i < shown; ++i)
                entryItems[i].gameObject.SetActive(true);
            if (index >= 0 && index < shown && entryItems[index].hoverButton != null)
                entryItems[index].hoverButton.IsOver = true;
        }

        void CollapseList()
        {
            isExpanded = false;
            foreach (sp2dUIDropDownItem entry in entryItems)
                entry.gameObject.SetActive(false);
        }

        void HandleItemSelected(sp2dUIDropDownItem entry)
        {
            if (isExpanded)
                CollapseList();
            Index = entry.index;
        }

        void HandleHoverToggle(sp2dUIUpDownHoverButton button)
        {
            if (!button.IsOver)
                return;
            foreach (sp2dUIDropDownItem entry in entryItems)
                if (entry.hoverButton != null && entry.hoverButton != button)
                    entry.hoverButton.IsOver = false;
        }

        void ApplySelection()
        {
            if (index < 0 || index >= items.Count)
                index = 0;
            if (selectedTextMesh != null)
            {
                selectedTextMesh.SetText(SelectedItem);
                selectedTextMesh.CommitAllPending();
            }
            if (onSelectionChanged != null)
                onSelectionChanged();
            GameObject target = SendMessageTarget;
            if (target != null && !string.IsNullOrEmpty(selectionMessage))
                target.SendMessage(selectionMessage, this, SendMessageOptions.RequireReceiver);
        }
    }
}

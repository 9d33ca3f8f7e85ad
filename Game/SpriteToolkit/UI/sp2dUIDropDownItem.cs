using System;
using NorvoEngine;

namespace SpriteToolkit
{
    // One entry of a drop-down list: a clone of the list's template that shows one text and reports its
    // click as OnChosen.
    public class sp2dUIDropDownItem : sp2dUIWidget
    {
        public sp2dTextMesh label;
        public sp2dUIUpDownHoverButton hoverButton;
        public float itemHeight; // spacing of the entries when the list has no layouts
        public int index;
        Action<sp2dUIDropDownItem> onChosen;

        public event Action<sp2dUIDropDownItem> OnChosen
        {
            add { lock (this) onChosen += value; }
            remove { lock (this) onChosen -= value; }
        }

        public int Index { get { return index; } set { index = value; } }

        public string LabelText
        {
            get { return label != null ? label.GetText() : ""; }
            set
            {
                if (label == null)
                    return;
                label.SetText(value);
                label.CommitAllPending();
            }
        }

        void OnEnable()
        {
            if (uiItem != null)
                uiItem.OnClick += HandleItemClick;
        }

        void OnDisable()
        {
            if (uiItem != null)
                uiItem.OnClick -= HandleItemClick;
        }

        void HandleItemClick()
        {
            if (onChosen != null)
                onChosen(this);
        }
    }
}

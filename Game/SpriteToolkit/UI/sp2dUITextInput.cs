using System;
using System.Collections;
using NorvoEngine;

namespace SpriteToolkit
{
    // A one-line text field drawn with text-mesh labels. A tap on its item selects it: the selected-state
    // objects and the cursor show, the on-screen keyboard opens with the text, and typed text flows in
    // until the keyboard closes, the player taps elsewhere or the field is deselected in code. Changes made
    // by the player raise OnTextChanged and send textChangeMessage; changes made in code are silent. Long
    // text scrolls so its end stays visible within fieldLength. Main thread only.
    public partial class sp2dUITextInput : MonoBehaviour
    {
        const char kBackspace = '\b';
        const char kTab = '\t';
        const char kEscape = (char)27;
        const string kDefaultMask = "*";
        // Platform codes that open no on-screen keyboard.
        const int kNoKeyboardPlatform = 0, kOtherNoKeyboardPlatform = 7;

        public sp2dUIItem uiItem;
        public sp2dTextMesh inputLabel;
        public sp2dTextMesh placeholderLabel;
        public GameObject unselectedStateObject;
        public GameObject selectedStateObject;
        public GameObject cursor;
        public string placeholderText = "";
        public string passwordChar = kDefaultMask;
        public sp2dUIFrame layout;
        public string textChangeMessage = "";
        public string text = "";
        public float fieldLength = 1f; // in the label's world units
        public int maxCharacterLength = 30;
        public bool isPasswordField;

        public Action<sp2dUITextInput> OnTextChanged;

        TouchScreenKeyboard keyboard;
        bool isSelected, started, anyPressListening, inputUpdateListening, placeholderShown;

        public string Text
        {
            get { return text; }
            set
            {
                if (value == null)
                    value = "";
                if (value == text)
                    return;
                text = Truncated(value);
                FormatForDisplay(text);
                if (isSelected)
                    PlaceCursor();
            }
        }

        public bool IsSelected { get { return isSelected; } }

        public void SetFocus() { SetFocus(true); }

        public void SetFocus(bool focus)
        {
            if (!isSelected && focus)
                Select();
            else if (isSelected && !focus)
                Deselect();
        }

        public sp2dUIFrame Layout
        {
            get { return layout; }
            set
            {
                if (layout == value)
                    return;
                if (layout != null)
                    layout.OnResized -= HandleLayoutReshape;
                layout = value;
                if (layout != null)
                    layout.OnResized += HandleLayoutReshape;
            }
        }

        public GameObject SendMessageTarget
        {
            get { return uiItem != null ? uiItem.sendMessageTarget : null; }
            set
            {
                if (uiItem != null && uiItem.sendMessageTarget != value)
                    uiItem.sendMessageTarget = value;
            }
        }

        string Truncated(string value)
        {
            int limit = Mathf.Max(0, maxCharacterLength);
            return value.Length > limit ? value.Substring(0, limit) : value;
        }

        void Awake()
        {
            if (inputLabel == null || cursor == null)
                Debug.LogError(sp2dUIConstants.kTextInputIncomplete + name);
            SetState();
            ShowPlaceholder();
        }

        void Start()
        {
            started = true;
            sp2dUIManager manager = sp2dUIManager.ExistingInstance;
            if (manager != null)
                manager.OnPressBegan += HandleAnyPress;
            anyPressListening = true;
        }

        void OnEnable()
        {
            if (started && !anyPressListening && sp2dUIManager.ExistingInstance != null)
            {
                sp2dUIManager.ExistingInstance.OnPressBegan += HandleAnyPress;
                anyPressListening = true;
            }
            if (layout != null)
                layout.OnResized += HandleLayoutReshape;
            if (uiItem != null)
                uiItem.OnClick += Select;
        }

        void OnDisable()
        {
            sp2dUIManager manager = sp2dUIManager.ExistingInstance;
            if (manager != null)
            {
                manager.OnPressBegan -= HandleAnyPress;
                if (inputUpdateListening)
                    manager.OnInputPass -= ReadTypedText;
            }
            anyPressListening = false;
            if (uiItem != null)
                uiItem.OnClick -= Select;
            inputUpdateListening = false;
            if (layout != null)
                layout.OnResized -= HandleLayoutReshape;
        }

        void Select()
        {
            if (text.Length == 0)
                HidePlaceholder();
            isSelected = true;
            if (!inputUpdateListening)
                sp2dUIManager.Instance.OnInputPass += ReadTypedText;
            inputUpdateListening = true;
            SetState();
            PlaceCursor();

            int platform = (int)Application.platform;
            if (platform != kNoKeyboardPlatform && platform != kOtherNoKeyboardPlatform)
            {
                TouchScreenKeyboard.hideInput = true;
                // A password field asks for the secure keyboard.
                keyboard = TouchScreenKeyboard.Open(text, TouchScreenKeyboardType.Default, false, false, isPasswordField,
                                                    false, "");
                StartCoroutine(WatchKeyboard());
            }
        }

        IEnumerator WatchKeyboard()
        {
            while (keyboard != null && !keyboard.done && keyboard.active)
            {
                Text = keyboard.text;
                yield return null;
            }
            if (keyboard != null)
                Text = keyboard.text;
            if (isSelected)
                Deselect();
        }

        void Deselect()
        {
            if (text.Length == 0)
                ShowPlaceholder();
            isSelected = false;
            if (inputUpdateListening && sp2dUIManager.ExistingInstance != null)
                sp2dUIManager.ExistingInstance.OnInputPass -= ReadTypedText;
            inputUpdateListening = false;
            SetState();
            if (keyboard != null && !keyboard.done)
                keyboard.active = false;
            keyboard = null;
        }

        // Tapping the field itself keeps it selected.
        void HandleAnyPress()
        {
            if (isSelected && sp2dUIManager.Instance.CurrentPressedItem != uiItem)
                Deselect();
        }

        // The stored text is the base of this update's backspaces, and the on-screen keyboard's text wins
        // over the typed characters. Only a change that survives the length limit is reported.
        void ReadTypedText()
        {
            bool changed = false;
            string newText = text;
            foreach (char c in Input.inputString)
            {
                if (c == kBackspace)
                {
                    if (text.Length > 0)
                    {
                        newText = text.Substring(0, text.Length - 1);
                        changed = true;
                    }
                }
                else if (c != kTab && c != kEscape)
                {
                    newText += c;
                    changed = true;
                }
            }
            if (keyboard != null && keyboard.text != text)
            {
                newText = keyboard.text ?? "";
                changed = true;
            }
            if (!changed || Truncated(newText) == text)
                return;
            Text = newText;
            if (OnTextChanged != null)
                OnTextChanged(this);
            GameObject target = SendMessageTarget;
            if (target != null && !string.IsNullOrEmpty(textChangeMessage))
                target.SendMessage(textChangeMessage, this, SendMessageOptions.RequireReceiver);
        }

        void HandleLayoutReshape(Vector3 minChange, Vector3 maxChange)
        {
            fieldLength += maxChange.x - minChange.x;
            string old = text;
            text = "";
            Text = old;
        }
    }
}

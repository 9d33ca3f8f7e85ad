using NorvoEngine;

namespace SpriteToolkit
{
    // What the field shows: the text or its mask, cut from the front to fit fieldLength, the placeholder
    // while empty and not selected, the state objects and the cursor after the text.
    public partial class sp2dUITextInput
    {
        const float kCursorGap = 0.002f;
        const float kRightAnchoredCursorGap = 0.012f;
        const int kSpace = 32;

        void FormatForDisplay(string s)
        {
            if (isPasswordField)
            {
                char mask = string.IsNullOrEmpty(passwordChar) ? kDefaultMask[0] : passwordChar[0];
                s = new string(mask, s.Length);
            }
            if (inputLabel != null)
            {
                ShowOnLabel(s);
                while (s.Length > 0 && fieldLength < 2f * LabelHalfWidth())
                {
                    s = s.Substring(1);
                    ShowOnLabel(s);
                }
            }
            if (s.Length == 0 && !inputUpdateListening)
                ShowPlaceholder();
            else
                HidePlaceholder();
        }

        void ShowOnLabel(string s)
        {
            inputLabel.SetText(s);
            inputLabel.CommitAllPending();
        }

        float LabelHalfWidth()
        {
            Renderer renderer = inputLabel.GetCachedRenderer();
            return renderer != null ? renderer.bounds.extents.x : 0f;
        }

        void PlaceCursor()
        {
            if (cursor == null || inputLabel == null)
                return;
            float multiplier = 1f, offset = kCursorGap;
            int column = inputLabel.GetAnchor() % 3;
            if (column == 0)
                multiplier = 2f;
            else if (column == 2)
            {
                multiplier = -2f;
                offset = kRightAnchoredCursorGap;
            }
            if (text.EndsWith(" "))
                offset += SpaceAdvance() * inputLabel.GetScale().x / 2f;
            Vector3 local = cursor.transform.localPosition;
            local.x = inputLabel.transform.localPosition.x + (LabelHalfWidth() + offset) * multiplier;
            cursor.transform.localPosition = local;
        }

        float SpaceAdvance()
        {
            sp2dBitmapFont font = inputLabel.GetFont();
            if (font == null)
                return 0f;
            font = font.GetEffectiveInstance();
            sp2dFontChar space = font != null ? font.GetChar(kSpace) : null;
            return space != null ? space.advance : 0f;
        }

        void SetState()
        {
            sp2dUIWidget.SetObjectActiveIfPresent(unselectedStateObject, !isSelected);
            sp2dUIWidget.SetObjectActiveIfPresent(selectedStateObject, isSelected);
            sp2dUIWidget.SetObjectActiveIfPresent(cursor, isSelected);
        }

        void ShowPlaceholder()
        {
            if (placeholderShown)
                return;
            placeholderShown = true;
            if (placeholderLabel != null)
            {
                placeholderLabel.SetText(placeholderText);
                placeholderLabel.CommitAllPending();
                placeholderLabel.gameObject.SetActive(true);
            }
            if (inputLabel != null)
                inputLabel.gameObject.SetActive(false);
        }

        void HidePlaceholder()
        {
            if (!placeholderShown)
                return;
            placeholderShown = false;
            if (placeholderLabel != null)
                placeholderLabel.gameObject.SetActive(false);
            if (inputLabel != null)
                inputLabel.gameObject.SetActive(true);
        }
    }
}

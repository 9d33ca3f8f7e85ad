// The mouse buttons' frame data: one record per button, made on the button's first use and kept.
using System.Collections.Generic;

namespace NorvoEngine.EventSystems
{
    public class MouseButtonsState
    {
        readonly List<ButtonPressRecord> m_Records = new List<ButtonPressRecord>();

        public bool AnyPressesThisFrame()
        {
            for (int i = 0; i < m_Records.Count; ++i)
                if (m_Records[i].frameData.PressedThisFrame())
                    return true;
            return false;
        }

        public bool AnyReleasesThisFrame()
        {
            for (int i = 0; i < m_Records.Count; ++i)
                if (m_Records[i].frameData.ReleasedThisFrame())
                    return true;
            return false;
        }

        public ButtonPressRecord GetButtonRecord(PointerButton button)
        {
            for (int i = 0; i < m_Records.Count; ++i)
                if (m_Records[i].buttonId == button)
                    return m_Records[i];
            ButtonPressRecord record = new ButtonPressRecord();
            record.buttonId = button;
            record.frameData = new ButtonFrameData();
            m_Records.Add(record);
            return record;
        }

        public void SetButtonState(PointerButton button, ButtonFrameState state, PointerEventData data)
        {
            ButtonFrameData frameData = GetButtonRecord(button).frameData;
            frameData.frameState = state;
            frameData.buttonData = data;
        }
    }
}

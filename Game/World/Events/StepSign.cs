using System;
using System.Collections.Generic;
using NorvoEngine;

namespace World
{
    // One step a room's sign follows: reached once its room event is done (a battle won), its chest is
    // opened, its puzzle door is open or its key is taken; the text then tells what comes
    // next.
    [Serializable]
    public class SignStep
    {
        public RoomEvent roomEvent;
        public TreasureChest chest;
        public PuzzleDoor door;
        public KeyPickup pickup;
        public string textKey = "";

        public bool IsReached()
        {
            if (roomEvent)
                return roomEvent.IsDone() || GameProgress.GetInstance().IsDoneEvent(roomEvent.eventId);
            if (chest)
                return chest.IsOpened();
            if (door)
                return door.IsOpen;
            if (pickup)
                return pickup.IsCollected();
            return false;
        }
    }

    // A room's sign that tells the next step: its text's own key until the first of its steps is reached,
    // then the key of the last step reached, so it never asks for what the party has already done (steps
    // saved in the level's progress count from the start). Polled: none of the steps sends a notice.
    public class StepSign : MonoBehaviour
    {
        public LocalizedTextMesh text;
        public List<SignStep> steps = new List<SignStep>();
        string firstKey;

        void Start()
        {
            if (!text)
                text = GetComponent<LocalizedTextMesh>();
            if (!text)
            {
                Debug.LogError("StepSign " + name + ": no text to change");
                enabled = false;
                return;
            }
            firstKey = text.textKey;
            Update();
        }

        void Update()
        {
            string key = firstKey;
            foreach (SignStep step in steps)
                if (step != null && step.IsReached() && !string.IsNullOrEmpty(step.textKey))
                    key = step.textKey;
            if (key == text.textKey)
                return;
            text.textKey = key;
            text.Refresh(true);
        }
    }
}

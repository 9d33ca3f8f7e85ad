using System;
using NorvoEngine;

namespace Flow
{
    // One answer of a choice line. Its id names the line that follows; an experience or health amount
    // above 0 rewards the party member under characterKey.
    [Serializable]
    public class ConversationAnswer
    {
        public string text = "";
        public string textKey = "";
        public string id = "";
        public string leftSprite = "";
        public string rightSprite = "";
        public AudioClip sound;
        public string characterKey = "";
        public int experience;
        public int health;
        public bool end;
    }
}

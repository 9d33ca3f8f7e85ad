using System;
using System.Collections.Generic;
using NorvoEngine;

namespace Flow
{
    // One line of a conversation: a spoken line (kind 0) in a speech balloon beside its speaker's
    // portrait, or a choice (kind 1) offering its answers.
    [Serializable]
    public class ConversationLine
    {
        public const int kSpeech = 0;
        public const int kChoice = 1;
        public const int kLeftSide = 0;

        public string id = "";
        public string mainSprite = "";
        public string secondSprite = "";
        public string thirdSprite = "";
        public string text = "";
        // When set, the text is replaced by this key's text of the conversation table when shown.
        public string textKey = "";
        public AudioClip sound;
        // Shown by the other portrait.
        public string listenerSprite = "";
        public List<ConversationAnswer> answers = new List<ConversationAnswer>();
        public bool end;
        // Balloon B; the portrait is shown at double size.
        public bool alternateBalloon;
        public bool alternateText;
        public int speaker; // 0-6
        public int side;    // 0 left, any other value right
        public int kind;
    }
}

using System;
using System.Collections.Generic;

namespace Flow
{
    // A scripted conversation: its lines in order, and whether the stage plays its intro and outro. Events
    // carry it as authored data, so it is serialized with them.
    [Serializable]
    public class Conversation
    {
        public List<ConversationLine> lines = new List<ConversationLine>();
        public bool intro;
    }
}

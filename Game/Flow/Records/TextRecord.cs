using System;

namespace Flow
{
    // A record carrying a text key.
    [Serializable]
    public class TextRecord
    {
        public string key = "";
        public int order;
    }
}

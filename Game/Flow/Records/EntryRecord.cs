using System;

namespace Flow
{
    // One designer-filled entry; the systems that read it give its members their meaning.
    [Serializable]
    public class EntryRecord
    {
        public int id;
        public string text = "";
        public int amount;
    }
}

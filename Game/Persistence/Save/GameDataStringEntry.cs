using System;

namespace Persistence
{
    [Serializable]
    public class GameDataStringEntry
    {
        public string key;
        public string value;

        public GameDataStringEntry(string key, string value)
        {
            this.key = key;
            this.value = value;
        }
    }
}

using System;

namespace Persistence
{
    [Serializable]
    public class GameDataIntEntry
    {
        public string key;
        public int value;

        public GameDataIntEntry(string key, int value)
        {
            this.key = key;
            this.value = value;
        }
    }
}

using System.Collections.Generic;
using NorvoEngine;

namespace Battle
{
    // The levels by key: keys[i] is the levelKey levels[i] had when it was added, so a level renamed
    // later is still found under its old key. The two lists always have equal lengths.
    public class LevelRegistry : ScriptableObject
    {
        static LevelRegistry instance;

        public List<string> keys = new List<string>();
        public List<Level> levels = new List<Level>();

        public static LevelRegistry Instance { get { return instance; } }
        public static LevelRegistry GetInstance() { return instance; }

        void Awake() { instance = this; }

        public void Add(Level level)
        {
            if (!level)
            {
                Debug.LogError("LevelRegistry: cannot add a null level");
                return;
            }
            if (levels.Contains(level))
                return;
            keys.Add(level.levelKey);
            levels.Add(level);
        }

        public void Remove(Level level) { RemoveAt(levels.IndexOf(level)); }

        public void RemoveByKey(string key) { RemoveAt(keys.IndexOf(key)); }

        void RemoveAt(int index)
        {
            if (index < 0 || index >= keys.Count || index >= levels.Count)
                return;
            keys.RemoveAt(index);
            levels.RemoveAt(index);
        }

        public Level Get(string key)
        {
            int index = keys.IndexOf(key);
            return index >= 0 && index < levels.Count ? levels[index] : null;
        }

        public bool Contains(Level level) { return levels.Contains(level); }
        public bool ContainsKey(string key) { return keys.Contains(key); }
        public List<string> GetKeys() { return keys; }
        public List<Level> GetLevels() { return levels; }
    }
}

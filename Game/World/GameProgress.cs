using NorvoEngine;
using Persistence;

namespace World
{
    // The world's progress holder; Save stores its data through the save manager.
    public class GameProgress : MonoBehaviour
    {
        public GameProgressData data = new GameProgressData();

        public void Save() { SaveUtility.SaveProgress(data, true); }
    }
}

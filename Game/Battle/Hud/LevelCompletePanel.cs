using NorvoEngine;
using World;

namespace Battle
{
    // The panel shown when a level ends at its exit gate. It opens the chapter popup on the next level's
    // chapter (or on the chapter list); the level chosen there, or none, closes the popup, becomes the
    // current level and starts the gate's exit.
    public class LevelCompletePanel : MonoBehaviour
    {
        public LevelExitGate gate;
        public PopupPanel popup;

        public void Show(bool show)
        {
            gameObject.SetActive(show);
            if (!show || !popup)
                return;
            popup.ResultChosen -= Choose;
            popup.ResultChosen += Choose;
            Level next = gate ? gate.nextLevel : null;
            bool list = !next || (gate && gate.showChapterList);
            popup.Open(true, list ? 0 : (int)next.chapter);
        }

        void OnDisable()
        {
            if (popup)
                popup.ResultChosen -= Choose;
        }

        public void Choose(Level level)
        {
            if (!gate)
            {
                Debug.LogError("LevelCompletePanel " + name + ": no exit gate to leave through");
                return;
            }
            if (popup)
            {
                popup.ResultChosen -= Choose;
                popup.Close(false);
            }
            if (level)
                GameProgress.GetInstance().SetCurrentLevel(level);
            Debug.Log("Level chosen: " + (level ? level.levelKey : "none"));
            gate.StartCoroutine(gate.ExitRoutine(level ? level.sceneName : null));
        }
    }
}

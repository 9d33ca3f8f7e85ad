using NorvoEngine;
using World;

namespace Battle
{
    // The panel shown when a level ends at its exit gate. Choosing the next step starts the gate's exit
    // with the chosen level's scene, or with none for the default scene.
    public class LevelCompletePanel : MonoBehaviour
    {
        public LevelExitGate gate;

        public void Show(bool show) { gameObject.SetActive(show); }

        public void Choose(Level level)
        {
            if (!gate)
            {
                Debug.LogError("LevelCompletePanel " + name + ": no exit gate to leave through");
                return;
            }
            Debug.Log("Level chosen: " + (level ? level.levelKey : "none"));
            gate.StartCoroutine(gate.ExitRoutine(level ? level.sceneName : null));
        }
    }
}

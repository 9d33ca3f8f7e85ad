using NorvoEngine;

namespace Battle
{
    // The display of a character's status-effect icons; the battle HUD fills it.
    public class StatusPanel : MonoBehaviour
    {
        public void ResetPanel() {}
    }
}

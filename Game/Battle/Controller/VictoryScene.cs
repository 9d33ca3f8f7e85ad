using System.Collections;
using NorvoEngine;

namespace Battle
{
    // What a won battle shows before it leaves: the controller runs Play on itself and waits for it. The
    // base scene ends at once.
    public class VictoryScene : MonoBehaviour
    {
        public virtual IEnumerator Play(BattleController controller) { yield break; }
    }
}

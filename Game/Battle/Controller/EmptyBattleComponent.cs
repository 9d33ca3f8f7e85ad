using NorvoEngine;

namespace Battle
{
    // A component with nothing to do, kept on prefabs that expect one.
    public class EmptyBattleComponent : MonoBehaviour
    {
        void Start() {}

        void Update() {}
    }
}

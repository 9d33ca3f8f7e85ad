// A script component that holds an engine object in a field, for the unused-asset collector's walk.
namespace Game
{
    public class AssetHolder : NorvoEngine.MonoBehaviour
    {
        public NorvoEngine.Object held;

        public void Hold(NorvoEngine.Object asset) { held = asset; }
    }
}

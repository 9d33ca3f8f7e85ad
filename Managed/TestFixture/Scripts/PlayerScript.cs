// A script assembly of the test data folder (assembly index 2).
namespace Game
{
    public class PlayerScript : NorvoEngine.MonoBehaviour
    {
        public static string Greeting() { return "hello from scripts"; }
    }

    public class NetworkedBase : NorvoEngine.MonoBehaviour
    {
        [NorvoEngine.RPC] void Respawn() { }
    }

    public class NetworkedScript : NetworkedBase
    {
        [NorvoEngine.RPC] void Fire() { }
        [NorvoEngine.RPC] void Hit(int damage) { }
        [NorvoEngine.RPC] static void Announce() { }
        void Update() { }
    }
}

// A script assembly of the test data folder (assembly index 2).
namespace Game
{
    public class PlayerScript : NorvoEngine.MonoBehaviour
    {
        public static string Greeting() { return "hello from scripts"; }
    }
}

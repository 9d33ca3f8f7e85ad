// What an Animator runs: a controller asset or an override of one.
namespace NorvoEngine
{
    public class RuntimeAnimatorController : Object
    {
    }
}

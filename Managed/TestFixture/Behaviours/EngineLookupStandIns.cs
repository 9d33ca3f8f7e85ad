// Stand-ins for the engine classes the scripting bridge looks up beside its yield instructions: the
// message parameter classes.
namespace NorvoEngine
{
    // Parameter classes of the fixed messages that take arguments.
    public class BitStream { }
}

// The engine component classes that the shortcut properties return. Their members arrive with the
// subsystems that own them.
namespace NorvoEngine
{
    public partial class Renderer : Component { }
}

// The component classes the engine looks up that the object-model stand-in lacks.
namespace NorvoEngine
{
    public class Camera : Behaviour { }
}

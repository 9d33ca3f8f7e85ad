// The small enumerations the object API passes to native code as their underlying integers.
namespace NorvoEngine
{
    // Passed on to native code and not used there: a message without receiver is silent either way.
    public enum SendMessageOptions
    {
        RequireReceiver = 0,
        DontRequireReceiver = 1,
    }

    public enum Space
    {
        World = 0,
        Self = 1,
    }

    public enum PrimitiveType
    {
        Sphere = 0,
        Capsule = 1,
        Cylinder = 2,
        Cube = 3,
        Plane = 4,
        Quad = 5,
    }
}

// Stand-ins for the engine classes the scripting bridge looks up beside its yield instructions: the
// scriptable object, message parameter classes, the message fallback and the component attributes.
namespace NorvoEngine
{
    // Made by the engine or, warned about, with `new`: the constructor binds a native object either way.
    public class ScriptableObject : Object
    {
        public ScriptableObject() { Internal_CreateScriptableObject(this); }
        [System.Runtime.CompilerServices.MethodImpl(System.Runtime.CompilerServices.MethodImplOptions.InternalCall)]
        static extern void Internal_CreateScriptableObject(ScriptableObject self);
    }

    // Parameter classes of the fixed messages that take arguments.
    public class RenderTexture : Object { }
    public class BitStream { }
    public class NetworkMessageInfo { }
}

namespace NorvoEngine
{
    // The reflection fallback of sending a message whose argument native code cannot convert.
    internal sealed partial class SetupCoroutine
    {
        public static object InvokeMember(object behaviour, string name, object variable)
        {
            var flags = System.Reflection.BindingFlags.Instance | System.Reflection.BindingFlags.Public |
                        System.Reflection.BindingFlags.NonPublic | System.Reflection.BindingFlags.InvokeMethod;
            object[] args = variable == null ? null : new object[] { variable };
            return behaviour.GetType().InvokeMember(name, flags, null, behaviour, args, null, null, null);
        }
    }
}

namespace NorvoEngine
{
    [System.AttributeUsage(System.AttributeTargets.Class, AllowMultiple = true, Inherited = true)]
    public sealed class RequireComponent : System.Attribute
    {
        public System.Type m_Type0;
        public RequireComponent(System.Type requiredComponent) { m_Type0 = requiredComponent; }
    }

    [System.AttributeUsage(System.AttributeTargets.Class, Inherited = false)]
    public sealed class DisallowMultipleComponent : System.Attribute { }

    // The component types a script class asks for through its attributes; null when none.
    internal sealed partial class AttributeHelperEngine
    {
        // The nearest class, the class itself first, that allows one component of its kind per object.
        public static System.Type GetParentTypeDisallowingMultipleInclusion(System.Type type)
        {
            for (; type != null && type != typeof(MonoBehaviour); type = type.BaseType)
                if (System.Attribute.IsDefined(type, typeof(DisallowMultipleComponent), false))
                    return type;
            return null;
        }

        public static System.Type[] GetRequiredComponents(System.Type klass)
        {
            var found = new System.Collections.Generic.List<System.Type>();
            foreach (RequireComponent attribute in klass.GetCustomAttributes(typeof(RequireComponent), true))
                found.Add(attribute.m_Type0);
            return found.Count == 0 ? null : found.ToArray();
        }
    }
}

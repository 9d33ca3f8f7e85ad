// Stand-ins for the engine classes the scripting bridge looks up beside its yield instructions: the
// message parameter classes, the message fallback and the reader of the component attributes.
namespace NorvoEngine
{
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
                foreach (System.Type required in new[] { attribute.m_Type0, attribute.m_Type1, attribute.m_Type2 })
                    if (required != null)
                        found.Add(required);
            return found.Count == 0 ? null : found.ToArray();
        }
    }
}

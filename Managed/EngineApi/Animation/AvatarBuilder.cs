// Builds avatars at run time from a hierarchy. A bad description is logged, never thrown: the avatar
// returned is then not valid.
using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    public class AvatarBuilder
    {
        public static Avatar BuildHumanAvatar(GameObject go, HumanDescription monoHumanDescription)
        {
            return INTERNAL_CALL_BuildHumanAvatar(go, ref monoHumanDescription);
        }
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern Avatar INTERNAL_CALL_BuildHumanAvatar(GameObject go, ref HumanDescription monoHumanDescription);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern Avatar BuildGenericAvatar(GameObject go, string rootMotionTransformName);
    }
}

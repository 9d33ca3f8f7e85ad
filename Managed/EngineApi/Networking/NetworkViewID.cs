// The id that names a network view on every peer: a scene id (kind 1) carries the level prefix it was
// loaded under; an allocated id comes from the batches the server hands out. All three fields 0: no view.
using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    public struct NetworkViewID
    {
        // Filled by the native side.
#pragma warning disable 649
        int a; // level prefix
        int b; // id
        int c; // kind
#pragma warning restore 649

        public static extern NetworkViewID unassigned
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
        }

        [MethodImpl(MethodImplOptions.InternalCall)] static extern bool INTERNAL_CALL_Internal_IsMine(ref NetworkViewID value);
        [MethodImpl(MethodImplOptions.InternalCall)] static extern void INTERNAL_CALL_Internal_GetOwner(ref NetworkViewID value, out NetworkPlayer player);
        [MethodImpl(MethodImplOptions.InternalCall)] static extern string INTERNAL_CALL_Internal_GetString(ref NetworkViewID value);
        [MethodImpl(MethodImplOptions.InternalCall)] static extern bool INTERNAL_CALL_Internal_Compare(ref NetworkViewID lhs, ref NetworkViewID rhs);

        public bool isMine { get { return INTERNAL_CALL_Internal_IsMine(ref this); } }

        public NetworkPlayer owner
        {
            get
            {
                NetworkPlayer player;
                INTERNAL_CALL_Internal_GetOwner(ref this, out player);
                return player;
            }
        }

        public override string ToString() { return INTERNAL_CALL_Internal_GetString(ref this); }

        public static bool operator ==(NetworkViewID lhs, NetworkViewID rhs) { return INTERNAL_CALL_Internal_Compare(ref lhs, ref rhs); }
        public static bool operator !=(NetworkViewID lhs, NetworkViewID rhs) { return !INTERNAL_CALL_Internal_Compare(ref lhs, ref rhs); }

        public override bool Equals(object other)
        {
            if (!(other is NetworkViewID))
                return false;
            NetworkViewID id = (NetworkViewID)other;
            return INTERNAL_CALL_Internal_Compare(ref this, ref id);
        }

        public override int GetHashCode() { return a ^ b ^ c; }
    }
}

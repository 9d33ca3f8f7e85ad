// A player of the network session as scripts know it: its index (0 the server, -1 no player). The
// addresses are asked of the network manager each time.
using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    public struct NetworkPlayer
    {
        internal int index;

        public NetworkPlayer(string ip, int port)
        {
            Debug.LogError("NetworkPlayer cannot be made from an address; use the players the network manager reports.");
            index = 0;
        }

        [MethodImpl(MethodImplOptions.InternalCall)] static extern string Internal_GetIPAddress(int index);
        [MethodImpl(MethodImplOptions.InternalCall)] static extern int Internal_GetPort(int index);
        [MethodImpl(MethodImplOptions.InternalCall)] static extern string Internal_GetExternalIP();
        [MethodImpl(MethodImplOptions.InternalCall)] static extern int Internal_GetExternalPort();
        [MethodImpl(MethodImplOptions.InternalCall)] static extern string Internal_GetLocalIP();
        [MethodImpl(MethodImplOptions.InternalCall)] static extern int Internal_GetLocalPort();
        [MethodImpl(MethodImplOptions.InternalCall)] static extern int Internal_GetPlayerIndex();
        [MethodImpl(MethodImplOptions.InternalCall)] static extern string Internal_GetGUID(int index);
        [MethodImpl(MethodImplOptions.InternalCall)] static extern string Internal_GetLocalGUID();

        // This peer's own player reports its local address, not a remote one.
        bool IsLocal { get { return index == Internal_GetPlayerIndex(); } }

        public string ipAddress { get { return IsLocal ? Internal_GetLocalIP() : Internal_GetIPAddress(index); } }
        public int port { get { return IsLocal ? Internal_GetLocalPort() : Internal_GetPort(index); } }
        public string guid { get { return IsLocal ? Internal_GetLocalGUID() : Internal_GetGUID(index); } }
        public static string externalIP { get { return Internal_GetExternalIP(); } }
        public static int externalPort { get { return Internal_GetExternalPort(); } }

        public static NetworkPlayer unassigned
        {
            get { NetworkPlayer player; player.index = -1; return player; }
        }

        public override string ToString() { return index.ToString(); }
        public override int GetHashCode() { return index; }
        public override bool Equals(object other)
        {
            return other is NetworkPlayer && ((NetworkPlayer)other).index == index;
        }
        public static bool operator ==(NetworkPlayer a, NetworkPlayer b) { return a.index == b.index; }
        public static bool operator !=(NetworkPlayer a, NetworkPlayer b) { return a.index != b.index; }
    }
}

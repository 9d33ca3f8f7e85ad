// What a remote call or a state message says about itself: when it was sent (seconds), who sent it and
// through which view.
using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    public struct NetworkMessageInfo
    {
        // Filled by the native side.
#pragma warning disable 649
        double m_TimeStamp;
        NetworkPlayer m_Sender;
        NetworkViewID m_ViewID;
#pragma warning restore 649

        public double timestamp { get { return m_TimeStamp; } }
        public NetworkPlayer sender { get { return m_Sender; } }

        [MethodImpl(MethodImplOptions.InternalCall)] extern NetworkView NullNetworkView();

        public NetworkView networkView
        {
            get
            {
                if (m_ViewID == NetworkViewID.unassigned)
                {
                    Debug.LogError("No NetworkView is assigned to this NetworkMessageInfo object. Note that this is expected in OnNetworkInstantiate().");
                    return NullNetworkView();
                }
                return NetworkView.Find(m_ViewID);
            }
        }
    }
}

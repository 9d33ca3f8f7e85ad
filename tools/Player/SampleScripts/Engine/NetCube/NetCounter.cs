// The two-player sample's counter: a network view observes this script, so its state is what
// OnSerializeNetworkView packs. The server counts the frames the cube moves; the client reports each
// count it receives.
using NorvoEngine;

public class NetCounter : MonoBehaviour
{
    public int frames;
    int m_Reported;

    void OnSerializeNetworkView(BitStream stream, NetworkMessageInfo info)
    {
        stream.Serialize(ref frames);
    }

    void Update()
    {
        if (Network.isClient && frames != m_Reported)
        {
            m_Reported = frames;
            Debug.Log("Two peers: the counter came to " + frames);
        }
    }
}

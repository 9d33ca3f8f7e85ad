// What the network manager's peer is running as.
namespace NorvoEngine
{
    public enum NetworkPeerType
    {
        Disconnected = 0,
        Server = 1,
        Client = 2,
    }
}

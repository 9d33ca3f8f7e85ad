// Why a connection ended: the argument of "OnDisconnectedFromServer" and
// "OnDisconnectedFromMasterServer" (the networking kit's message ids).
namespace NorvoEngine
{
    public enum NetworkDisconnection
    {
        Disconnected = 19,
        LostConnection = 20,
    }
}

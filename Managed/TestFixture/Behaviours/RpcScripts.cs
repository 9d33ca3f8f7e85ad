// Receivers of remote procedure calls for the native marshalling tests: each records what it receives in
// Journal.
using NorvoEngine;

namespace Game
{
    public class RpcReceiver : MonoBehaviour
    {
        [RPC] void Bytes(byte[] data) { Journal.Add("Bytes " + string.Join(",", System.Array.ConvertAll(data, b => b.ToString()))); }
        [RPC] void Take(int value, NetworkMessageInfo info) { Journal.Add("Take " + value + " from " + info.sender); }
    }
}

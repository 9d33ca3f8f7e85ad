// The replay save tool's save of a purse too light for the market's counter:
//   ReplaySave.exe market-poor FILE  writes the save of "market" with 5 coins in the purse, fewer than the
//                                    cheapest ware on the counter costs
using System.IO;
using Persistence;
using World;

static partial class ReplaySave
{
    const int kPoorPurse = 5;

    static int MarketPoor(string file)
    {
        int code = Market(file);
        if (code != 0)
            return code;
        string error;
        GameData data = SaveFormat.Read(File.ReadAllBytes(file), out error);
        data.SetInt(InventoryState.kCurrencyKey, kPoorPurse);
        return WriteSave(file, data);
    }
}

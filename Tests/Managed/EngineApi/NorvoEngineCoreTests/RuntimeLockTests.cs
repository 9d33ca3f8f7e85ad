using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // Engine work done inside a binding calls into the runtime, which may have to wait for its own locks
    // while another managed thread holds them.
    [TestFixture]
    public class RuntimeLockTests
    {
        [Test]
        public void AnUnusedAssetCollectionWaitsForTheRuntimesLocksHeldElsewhere()
        {
            bool stop = false;
            var busy = new System.Threading.Thread(() =>
            {
                // Class loading takes the runtime's loader lock.
                System.Type[] types = typeof(object).Assembly.GetTypes();
                for (int i = 0; !System.Threading.Volatile.Read(ref stop); i = (i + 1) % types.Length)
                {
                    if (!types[i].IsGenericTypeDefinition || types[i].GetGenericArguments().Length != 1)
                        continue;
                    try { types[i].MakeGenericType(typeof(int)).GetMethods(); } catch (System.ArgumentException) { }
                }
            });
            busy.Start();
            try
            {
                for (int round = 0; round < 100; round++)
                {
                    AsyncOperation operation = Resources.UnloadUnusedAssets();
                    var waited = System.Diagnostics.Stopwatch.StartNew();
                    while (!operation.isDone && waited.Elapsed.TotalSeconds < 60)
                        Frames.Run(1);
                    Assert.IsTrue(operation.isDone);
                }
            }
            finally
            {
                System.Threading.Volatile.Write(ref stop, true);
                busy.Join();
            }
        }
    }
}

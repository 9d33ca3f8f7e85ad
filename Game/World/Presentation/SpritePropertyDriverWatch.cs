using System.Collections.Generic;
using NorvoEngine;

namespace World
{
    // Pushes the changes of every enabled SpritePropertyDriver once a frame, after the behaviours'
    // updates, from one behaviour rather than one engine call per driver. Made on first use on an object
    // of its own. Main thread only.
    public class SpritePropertyDriverWatch : MonoBehaviour
    {
        const string kObjectName = "SpritePropertyDriverWatch";

        static SpritePropertyDriverWatch instance;
        readonly List<SpritePropertyDriver> drivers = new List<SpritePropertyDriver>();

        public static void Add(SpritePropertyDriver driver)
        {
            if (!instance)
                instance = new GameObject(kObjectName).AddComponent<SpritePropertyDriverWatch>();
            if (!instance.drivers.Contains(driver))
                instance.drivers.Add(driver);
        }

        public static void Remove(SpritePropertyDriver driver)
        {
            if (instance)
                instance.drivers.Remove(driver);
        }

        // Backwards, so a driver that a push switches off (and so removes) skips no other.
        void LateUpdate()
        {
            for (int i = drivers.Count - 1; i >= 0; --i)
            {
                if (i >= drivers.Count)
                    continue;
                SpritePropertyDriver driver = drivers[i];
                if (!driver)
                    drivers.RemoveAt(i);
                else
                    driver.PushChanges();
            }
        }
    }
}

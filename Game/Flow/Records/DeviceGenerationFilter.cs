using System.Collections.Generic;
using NorvoEngine;

namespace Flow
{
    // Removes its object on the listed device models when it starts.
    public class DeviceGenerationFilter : MonoBehaviour
    {
        public List<iPhoneGeneration> generations = new List<iPhoneGeneration>();

        void Start()
        {
            if (generations != null && generations.IndexOf(iPhone.generation) >= 0)
                Object.Destroy(gameObject);
        }
    }
}

// The device's location service: start, stop, where it stands and the last fix.
using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    public sealed class LocationService
    {
        public extern bool isEnabledByUser { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern LocationServiceStatus status { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        // Prints a hint to the console while the service is not running, and answers the stored fix anyway.
        public LocationInfo lastData { get { LocationInfo info; get_lastData(out info); return info; } }

        // Metres.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void Start(float desiredAccuracyInMeters, float updateDistanceInMeters);
        public void Start(float desiredAccuracyInMeters) { Start(desiredAccuracyInMeters, 10.0f); }
        public void Start() { Start(10.0f, 10.0f); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void Stop();

        [MethodImpl(MethodImplOptions.InternalCall)] extern void get_lastData(out LocationInfo value);
    }
}

// The device's compass: headings in degrees, the raw magnetometer vector and the time of the reading.
using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    public sealed class Compass
    {
        public extern float magneticHeading { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern float trueHeading { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern float headingAccuracy { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public Vector3 rawVector { get { Vector3 v; get_rawVector(out v); return v; } }
        public extern double timestamp { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public extern bool enabled
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        [MethodImpl(MethodImplOptions.InternalCall)] extern void get_rawVector(out Vector3 value);
    }
}

// The handheld device: full-screen movies, vibration, the display buffer's depth, the loading indicator
// and the GPU program cache.
using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    public enum iOSActivityIndicatorStyle
    {
        DontShow = -1,
        WhiteLarge = 0,
        White = 1,
        Gray = 2,
    }

    public enum FullScreenMovieControlMode
    {
        Full = 0,
        Minimal = 1,
        CancelOnInput = 2,
        Hidden = 3,
    }

    public enum FullScreenMovieScalingMode
    {
        None = 0,
        AspectFit = 1,
        AspectFill = 2,
        Fill = 3,
    }

    public sealed class Handheld
    {
        // Plays a movie full screen over the game, which pauses until the movie ends or is cancelled.
        // A path with "://" is streamed; any other is a file of the application's "Data/Raw" folder (or
        // of the bundle, when it starts with "/").
        public static bool PlayFullScreenMovie(string path, Color bgColor, FullScreenMovieControlMode controlMode,
                                               FullScreenMovieScalingMode scalingMode)
        {
            return INTERNAL_CALL_PlayFullScreenMovie(path, ref bgColor, controlMode, scalingMode);
        }

        public static bool PlayFullScreenMovie(string path, Color bgColor, FullScreenMovieControlMode controlMode)
        {
            return PlayFullScreenMovie(path, bgColor, controlMode, FullScreenMovieScalingMode.AspectFit);
        }

        public static bool PlayFullScreenMovie(string path, Color bgColor)
        {
            return PlayFullScreenMovie(path, bgColor, FullScreenMovieControlMode.Full, FullScreenMovieScalingMode.AspectFit);
        }

        public static bool PlayFullScreenMovie(string path)
        {
            return PlayFullScreenMovie(path, Color.black, FullScreenMovieControlMode.Full,
                                       FullScreenMovieScalingMode.AspectFit);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern bool INTERNAL_CALL_PlayFullScreenMovie(string path, ref Color bgColor,
                                                              FullScreenMovieControlMode controlMode,
                                                              FullScreenMovieScalingMode scalingMode);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Vibrate();

        public static extern bool use32BitDisplayBuffer
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public static void SetActivityIndicatorStyle(iOSActivityIndicatorStyle style)
        {
            SetActivityIndicatorStyleImpl((int)style);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void SetActivityIndicatorStyleImpl(int style);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int GetActivityIndicatorStyle();

        // Shows the loading indicator in the stored style over the game; nothing for a negative style
        // or while one is shown.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void StartActivityIndicator();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void StopActivityIndicator();

        // Deletes the GPU programs kept between launches; the next launch links them again.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void ClearShaderCache();
    }
}

// The system's advertisement banner over the game's view. The native banner lives from construction
// to finalization; the banner's clicked and loaded notifications arrive once per frame at most.
// Position and size are pixels here and fractions of the parent view on the native side; the screen's
// size is read at every conversion, so a rotation or resolution change is followed.
using System;
using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    public sealed class ADBannerView
    {
        // Bits 0-1 the vertical place (top, bottom, centre), bits 2-3 the horizontal place (left,
        // right, centre); the horizontal place and the vertical centre apply to medium rectangles only.
        public enum Layout
        {
            Top = 0,
            Bottom = 1,
            TopLeft = 0,
            TopRight = 4,
            TopCenter = 8,
            BottomLeft = 1,
            BottomRight = 5,
            BottomCenter = 9,
            CenterLeft = 2,
            CenterRight = 6,
            Center = 10,
            Manual = -1,
        }

        public enum Type
        {
            Banner = 0,
            MediumRect = 1,
        }

        public delegate void BannerWasClickedDelegate();
        public delegate void BannerWasLoadedDelegate();

        Layout _layout;
        IntPtr _bannerView;

        public static event BannerWasClickedDelegate onBannerWasClicked;
        public static event BannerWasLoadedDelegate onBannerWasLoaded;

        public ADBannerView(Type type, Layout layout)
        {
            _bannerView = Native_CreateBanner((int)type, (int)layout);
            _layout = layout;
        }

        ~ADBannerView()
        {
            Native_DestroyBanner(_bannerView);
        }

        public static bool IsAvailable(Type type)
        {
            return Native_BannerTypeAvailable((int)type);
        }

        public bool loaded
        {
            get { return Native_BannerAdLoaded(_bannerView); }
        }

        public bool visible
        {
            get { return Native_BannerAdVisible(_bannerView); }
            set { Native_ShowBanner(_bannerView, value); }
        }

        public Layout layout
        {
            get { return _layout; }
            set
            {
                _layout = value;
                Native_LayoutBanner(_bannerView, (int)value);
            }
        }

        public Vector2 position
        {
            get
            {
                float x, y;
                Native_BannerPosition(_bannerView, out x, out y);
                return new Vector2((float)(x * (double)Screen.width), (float)(y * (double)Screen.height));
            }
            set
            {
                var fraction = new Vector2((float)(value.x / (double)Screen.width),
                                           (float)(value.y / (double)Screen.height));
                INTERNAL_CALL_Native_MoveBanner(_bannerView, ref fraction);
            }
        }

        public Vector2 size
        {
            get
            {
                float w, h;
                Native_BannerSize(_bannerView, out w, out h);
                return new Vector2((float)(w * (double)Screen.width), (float)(h * (double)Screen.height));
            }
        }

        static void FireBannerWasClicked()
        {
            if (onBannerWasClicked != null)
                onBannerWasClicked();
        }

        static void FireBannerWasLoaded()
        {
            if (onBannerWasLoaded != null)
                onBannerWasLoaded();
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern IntPtr Native_CreateBanner(int type, int layout);
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void Native_ShowBanner(IntPtr view, bool show);
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_CALL_Native_MoveBanner(IntPtr view, ref Vector2 position);
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void Native_BannerPosition(IntPtr view, out float x, out float y);
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void Native_BannerSize(IntPtr view, out float width, out float height);
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void Native_LayoutBanner(IntPtr view, int layout);
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern bool Native_BannerTypeAvailable(int type);
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern bool Native_BannerAdLoaded(IntPtr view);
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern bool Native_BannerAdVisible(IntPtr view);
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void Native_DestroyBanner(IntPtr view);
    }
}

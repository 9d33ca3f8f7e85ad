// The screens the game renders to. The engine replaces the list when screens come and go, then raises
// onDisplaysUpdated; the first display is the main one.
using System;
using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    public sealed class Display
    {
        public delegate void DisplaysUpdatedDelegate();

        internal IntPtr nativeDisplay;

        public static Display[] displays;
        static Display _mainDisplay;
        static DisplaysUpdatedDelegate s_DisplaysUpdated;

        static Display()
        {
            displays = new Display[] { new Display() };
            _mainDisplay = displays[0];
            s_DisplaysUpdated = null;
        }

        internal Display() { nativeDisplay = IntPtr.Zero; }

        internal Display(IntPtr nativeDisplay) { this.nativeDisplay = nativeDisplay; }

        public static event DisplaysUpdatedDelegate onDisplaysUpdated
        {
            add { s_DisplaysUpdated = (DisplaysUpdatedDelegate)Delegate.Combine(s_DisplaysUpdated, value); }
            remove { s_DisplaysUpdated = (DisplaysUpdatedDelegate)Delegate.Remove(s_DisplaysUpdated, value); }
        }

        public int renderingWidth
        {
            get
            {
                int w, h;
                GetRenderingExtImpl(nativeDisplay, out w, out h);
                return w;
            }
        }

        public int renderingHeight
        {
            get
            {
                int w, h;
                GetRenderingExtImpl(nativeDisplay, out w, out h);
                return h;
            }
        }

        public int systemWidth
        {
            get
            {
                int w, h;
                GetSystemExtImpl(nativeDisplay, out w, out h);
                return w;
            }
        }

        public int systemHeight
        {
            get
            {
                int w, h;
                GetSystemExtImpl(nativeDisplay, out w, out h);
                return h;
            }
        }

        public RenderBuffer colorBuffer
        {
            get
            {
                RenderBuffer color, depth;
                GetRenderingBuffersImpl(nativeDisplay, out color, out depth);
                return color;
            }
        }

        public RenderBuffer depthBuffer
        {
            get
            {
                RenderBuffer color, depth;
                GetRenderingBuffersImpl(nativeDisplay, out color, out depth);
                return depth;
            }
        }

        public void Activate() { ActivateDisplayImpl(nativeDisplay); }

        public void SetRenderingResolution(int w, int h) { SetRenderingResolutionImpl(nativeDisplay, w, h); }

        public static Display main
        {
            get { return _mainDisplay; }
        }

        // Called by the engine with one handle per screen, the main screen's first.
        static void RecreateDisplayList(IntPtr[] nativeDisplay)
        {
            var list = new Display[nativeDisplay.Length];
            for (int i = 0; i < nativeDisplay.Length; ++i)
                list[i] = new Display(nativeDisplay[i]);
            displays = list;
            _mainDisplay = list.Length > 0 ? list[0] : null;
        }

        // Called by the engine after RecreateDisplayList.
        static void FireDisplaysUpdated()
        {
            if (s_DisplaysUpdated != null)
                s_DisplaysUpdated();
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void GetSystemExtImpl(IntPtr nativeDisplay, out int w, out int h);
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void GetRenderingExtImpl(IntPtr nativeDisplay, out int w, out int h);
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void GetRenderingBuffersImpl(IntPtr nativeDisplay, out RenderBuffer color, out RenderBuffer depth);
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void SetRenderingResolutionImpl(IntPtr nativeDisplay, int w, int h);
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void ActivateDisplayImpl(IntPtr nativeDisplay);
    }
}

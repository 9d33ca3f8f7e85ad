// The system's full-screen advertisement. Where the platform offers none the native pointer is null
// and every member does nothing; the loaded notification arrives once per frame at most.
using System;
using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    public sealed class ADInterstitialAd
    {
        public delegate void InterstitialWasLoadedDelegate();

        IntPtr interstitialView;

        public static event InterstitialWasLoadedDelegate onInterstitialWasLoaded;

        public ADInterstitialAd() : this(false) { }

        public ADInterstitialAd(bool autoReload)
        {
            interstitialView = Native_CreateInterstitial(autoReload);
        }

        ~ADInterstitialAd()
        {
            Native_DestroyInterstitial(interstitialView);
        }

        public static bool isAvailable
        {
            get { return Native_InterstitialAvailable(); }
        }

        public bool loaded
        {
            get { return Native_InterstitialAdLoaded(interstitialView); }
        }

        public void Show()
        {
            if (loaded)
                Native_ShowInterstitial(interstitialView);
            else
                Debug.Log("ADInterstitialAd is not loaded yet.");
        }

        public void ReloadAd()
        {
            Native_ReloadInterstitial(interstitialView);
        }

        static void FireInterstitialWasLoaded()
        {
            if (onInterstitialWasLoaded != null)
                onInterstitialWasLoaded();
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern IntPtr Native_CreateInterstitial(bool autoReload);
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void Native_ShowInterstitial(IntPtr view);
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void Native_ReloadInterstitial(IntPtr view);
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern bool Native_InterstitialAdLoaded(IntPtr view);
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern bool Native_InterstitialAvailable();
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void Native_DestroyInterstitial(IntPtr view);
    }
}

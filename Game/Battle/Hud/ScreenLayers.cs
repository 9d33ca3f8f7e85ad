using Flow;
using NorvoEngine;
using SpriteToolkit;

namespace Battle
{
    // The screen's layer holder: the anchor transforms HUD pieces and floating texts are placed under, the
    // battle HUD and the camera that draws the HUD. One per scene; the last one awake is the instance.
    public class ScreenLayers : MonoBehaviour
    {
        public Transform anchor1;
        public Transform anchor2;
        public Transform anchor3;
        public Transform anchor4;
        public Transform anchor5;
        public Transform anchor6;
        public BattleHud battleHud;
        public Camera hudCamera;
        public DefeatScreen defeatScreen;
        public WorldMenu worldMenu;
        public sp2dBaseSprite badgeTarget; // the on-screen spot collected badges fly to
        public CollectiblesPanel currencyCounter; // the HUD's currency count: coin bursts fly to it
        public CinemaBars cinemaBars; // the cut-scenes' black bars

        static ScreenLayers instance;

        public static ScreenLayers Instance { get { return instance; } }

        void Awake() { instance = this; }

        // The HUD's badge button sends this (the world menu itself is inactive while closed).
        public void OpenWorldMenu()
        {
            if (worldMenu)
                worldMenu.Open();
        }

        void OnDestroy()
        {
            if (instance == this)
                instance = null;
        }
    }
}

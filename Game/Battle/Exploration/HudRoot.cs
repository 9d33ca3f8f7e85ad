using NorvoEngine;
using World;

namespace Battle
{
    // The root of the HUD: its camera and the parts of the HUD that the battle, the HUD and world code
    // read directly. The root that woke last is the live one.
    public class HudRoot : MonoBehaviour
    {
        static HudRoot instance;

        public GameCamera hudCamera;
        public Transform menuLayer;
        public Transform infoPanel;
        public Component pauseScreen;
        public Transform messageLayer;
        public Transform widgetLayer; // where the party's health widgets are placed
        public Transform markerLayer;
        public Transform effectLayer;
        public BattleHud battleHud;
        public Transform bannerLayer; // the turn banners' parent
        public Transform gaugeLayer;
        public Transform aimingLayer;
        public Transform ratingLayer;
        public Transform tutorialLayer;

        public static HudRoot Instance { get { return instance; } }

        void Awake() { instance = this; }

        void Start()
        {
            instance = this;
            if (!hudCamera)
                hudCamera = GetComponent<GameCamera>();
        }
    }
}

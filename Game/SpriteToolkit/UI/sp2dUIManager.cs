using System;
using System.Collections.Generic;
using NorvoEngine;

namespace SpriteToolkit
{
    // Turns touches (or mouse button 0) into calls on the sp2dUIItems found under them by casts from the
    // registered UI cameras, highest depth first. Single-touch mode holds one press and tracks mouse
    // hover; multi-touch mode holds up to five presses. One per process, found or made on demand and kept
    // across loads. The per-frame pass reuses its fields and allocates only the engine's touch array.
    public partial class sp2dUIManager : MonoBehaviour
    {
        static sp2dUIManager instance;
        static readonly List<sp2dUICamera> allCameras = new List<sp2dUICamera>();

        public Camera legacyUICamera;
        // The frame's cameras, highest depth first, with what the casts read of each (taken once a frame).
        readonly List<sp2dUICamera> sortedCameras = new List<sp2dUICamera>();
        readonly List<Camera> sortedHosts = new List<Camera>();
        readonly List<float> sortedDepths = new List<float>();
        readonly List<int> sortedMasks = new List<int>();
        sp2dUIItem pressedUIItem;
        sp2dUIItem overUIItem;
        sp2dUITouch[] touchSlots = new sp2dUITouch[sp2dUIConstants.kMaxTouches];
        List<sp2dUIItem> pressedUIItems = new List<sp2dUIItem>();
        sp2dUIItem[] touchHitItems = new sp2dUIItem[sp2dUIConstants.kMaxTouches];
        sp2dUIItem hitUIItem;
        RaycastHit lastHit;
        sp2dUIItem matchedHitItem, examinedPressItem;
        Action onPressBegan;
        Action onInputPass;
        Action<float> onScrollWheel;
        public int legacyRaycastLayerMask = -1;
        bool inputEnabled = true;
        public bool trackHoverEvents = true;
        sp2dUITouch pressTouch;
        bool checkForHovers = true;
        public bool useMultiTouch;
        int touchSlotCount;
        Vector2 mousePressPosition;
        sp2dUITouch beganTouch, continuingTouch, frameTouch;
        Ray lastRay;
        sp2dUITouch matchedTouch;

        public static sp2dUIManager Instance
        {
            get
            {
                if (instance == null)
                {
                    instance = (sp2dUIManager)FindObjectOfType(typeof(sp2dUIManager));
                    if (instance == null)
                        new GameObject(sp2dUIConstants.kManagerObjectName).AddComponent<sp2dUIManager>();
                }
                return instance;
            }
        }

        public static sp2dUIManager ExistingInstance { get { return instance; } }

        public static void RegisterCamera(sp2dUICamera camera) { allCameras.Add(camera); }
        public static void UnregisterCamera(sp2dUICamera camera) { allCameras.Remove(camera); }

        // Highest depth first.
        public static int CompareCameraDepth(sp2dUICamera a, sp2dUICamera b)
        {
            return b.HostCamera.depth.CompareTo(a.HostCamera.depth);
        }

        public event Action OnPressBegan
        {
            add { lock (this) onPressBegan += value; }
            remove { lock (this) onPressBegan -= value; }
        }
        public event Action OnInputPass
        {
            add { lock (this) onInputPass += value; }
            remove { lock (this) onInputPass -= value; }
        }
        public event Action<float> OnScrollWheel
        {
            add { lock (this) onScrollWheel += value; }
            remove { lock (this) onScrollWheel -= value; }
        }

        // Switching input off runs one pass at once, which ends every press without a click.
        public bool InputEnabled
        {
            get { return inputEnabled; }
            set
            {
                if (inputEnabled && !value)
                {
                    SortCameras();
                    inputEnabled = false;
                    RunInputPass();
                }
                else
                    inputEnabled = value;
            }
        }

        public bool UseMultiTouch
        {
            get { return useMultiTouch; }
            set
            {
                if (value != useMultiTouch && inputEnabled)
                {
                    InputEnabled = false;
                    useMultiTouch = value;
                    InputEnabled = true;
                }
                else
                    useMultiTouch = value;
            }
        }

        // Multi-touch mode answers the newest held press, which is the item the finger actually holds.
        public sp2dUIItem CurrentPressedItem
        {
            get
            {
                if (!useMultiTouch)
                    return pressedUIItem;
                return pressedUIItems.Count == 0 ? null : pressedUIItems[pressedUIItems.Count - 1];
            }
        }

        public sp2dUIItem[] TouchHitItems { get { return touchHitItems; } }
        public Camera LegacyUICamera { get { return legacyUICamera; } set { legacyUICamera = value; } }

        public Camera FindCameraForObject(GameObject target)
        {
            if (target == null)
            {
                Debug.LogError(sp2dUIConstants.kNoCameraForLayer + "no object");
                return null;
            }
            int layerBit = 1 << (target.layer & 31);
            foreach (sp2dUICamera camera in allCameras)
                if (camera != null && (camera.FilteredMask & layerBit) != 0)
                    return camera.HostCamera;
            Debug.LogError(sp2dUIConstants.kNoCameraForLayer + target.name);
            return null;
        }

        // Ends the presses held below item: each one is told the finger is over item, which is not below it.
        public void CancelPressesBelow(sp2dUIItem item)
        {
            if (useMultiTouch)
            {
                foreach (sp2dUIItem hit in touchHitItems)
                    if (hit != null && item != null && item.IsAncestorOf(hit))
                        hit.CurrentOverItem(item);
            }
            else if (pressedUIItem != null && item != null && item.IsAncestorOf(pressedUIItem))
                pressedUIItem.CurrentOverItem(item);
        }

        public void ConvertLegacyCamera(Camera camera)
        {
            if (camera == null || camera.GetComponent<sp2dUICamera>() != null)
                return;
            camera.gameObject.AddComponent<sp2dUICamera>().RaycastLayerMask = legacyRaycastLayerMask;
        }

        void Awake()
        {
            if (instance == null)
            {
                instance = this;
                if (transform.childCount > 0)
                    Debug.LogError(sp2dUIConstants.kManagerHasChildren);
                if (Application.isPlaying)
                    DontDestroyOnLoad(gameObject);
            }
            else if (instance != this)
            {
                Debug.Log(sp2dUIConstants.kDuplicateManager);
                if (legacyUICamera != null)
                {
                    ConvertLegacyCamera(legacyUICamera);
                    legacyUICamera = null;
                }
                Destroy(this);
                return;
            }
            sp2dUIClock.Init();
            Setup();
        }

        void Setup()
        {
            if (!trackHoverEvents)
                checkForHovers = false;
        }

        void Start()
        {
            if (legacyUICamera != null)
            {
                Debug.Log(sp2dUIConstants.kLegacyCameraConverted);
                ConvertLegacyCamera(legacyUICamera);
                legacyUICamera = null;
            }
            if (allCameras.Count == 0)
                Debug.LogError(sp2dUIConstants.kNoUICamera);
        }

        void OnDestroy()
        {
            if (instance == this)
                instance = null;
        }

        void Update()
        {
            sp2dUIClock.Update();
            if (!inputEnabled)
                return;
            SortCameras();
            RunInputPass();
            if (onInputPass != null)
                onInputPass();
            if (onScrollWheel != null)
            {
                float wheel = Input.GetAxis(sp2dUIConstants.kScrollWheelAxis);
                if (wheel != 0f)
                    onScrollWheel(wheel);
            }
        }

        void RunInputPass()
        {
            if (useMultiTouch)
                CheckMultiTouchInputs();
            else
                CheckInputs();
        }

        // An insertion sort on depths read once: a handful of cameras, and no comparison calling into the
        // engine for each pair. Equal depths keep their registration order.
        void SortCameras()
        {
            sortedCameras.Clear();
            sortedHosts.Clear();
            sortedDepths.Clear();
            sortedMasks.Clear();
            int count = allCameras.Count;
            for (int i = 0; i < count; ++i)
            {
                sp2dUICamera camera = allCameras[i];
                if (camera == null)
                    continue;
                Camera host = camera.HostCamera;
                if (host == null)
                    continue;
                float depth = host.depth;
                int at = sortedDepths.Count;
                while (at > 0 && sortedDepths[at - 1] < depth)
                    --at;
                sortedCameras.Insert(at, camera);
                sortedHosts.Insert(at, host);
                sortedDepths.Insert(at, depth);
                sortedMasks.Insert(at, camera.raycastLayerMask & host.cullingMask);
            }
        }

        // The first camera that hits anything decides, even a collider without an item.
        sp2dUIItem RaycastForUIItem(Vector2 screenPosition)
        {
            Component hit = RaycastForCollider(screenPosition);
            return hit != null ? hit.GetComponent<sp2dUIItem>() : null;
        }

        // Whether a tap on the middle of item's collider would reach item, not a panel or veil in front of
        // it. An item no UI camera draws, or whose middle no cast finds (off screen), counts as reachable.
        public bool CanTapReach(sp2dUIItem item, Vector3 worldCentre)
        {
            if (item == null)
                return false;
            int layerBit = 1 << (item.gameObject.layer & 31);
            Camera host = null;
            foreach (sp2dUICamera camera in allCameras)
                if (camera != null && (camera.FilteredMask & layerBit) != 0)
                {
                    host = camera.HostCamera;
                    break;
                }
            if (host == null || sortedCameras.Count == 0)
                return true;
            Vector3 screen = host.WorldToScreenPoint(worldCentre);
            Component hit = RaycastForCollider(new Vector2(screen.x, screen.y));
            return hit == null || hit.gameObject == item.gameObject;
        }

        // The front-most collider under a screen point, from the cameras of the frame's sort in turn.
        Component RaycastForCollider(Vector2 screenPosition)
        {
            var point = new Vector3(screenPosition.x, screenPosition.y, 0f);
            int count = sortedCameras.Count;
            for (int i = 0; i < count; ++i)
            {
                sp2dUIRaycastType type = sortedCameras[i].raycastType;
                Camera host = sortedHosts[i];
                // A press handler may have destroyed it since the sort.
                if (host == null)
                    continue;
                if (type == sp2dUIRaycastType.Physics3D)
                {
                    lastRay = host.ScreenPointToRay(point);
                    if (Physics.Raycast(lastRay, out lastHit, host.farClipPlane - host.nearClipPlane, sortedMasks[i]))
                        return lastHit.collider;
                }
                else if (type == sp2dUIRaycastType.Physics2D)
                {
                    Vector3 world = host.ScreenToWorldPoint(point);
                    Collider2D hit = Physics2D.OverlapPoint(new Vector2(world.x, world.y), sortedMasks[i]);
                    if (hit != null)
                        return hit;
                }
            }
            return null;
        }
    }
}

// Sets a root canvas's scale factor and reference pixels per unit every frame: a fixed pixel size, a
// size that scales with the screen against a reference resolution, or a fixed physical size from the
// screen's dots per inch; a world-space canvas gets the dynamic pixels per unit instead. The canvas is
// written only when a value changes. Settings take effect at the next update.
using System;
using NorvoEngine.EventSystems;

namespace NorvoEngine.UI
{
    public class CanvasScaleAdapter : UIComponentBase
    {
        Canvas m_Canvas;
        [SerializeField] CanvasScalingMode m_ScalingMode = CanvasScalingMode.FixedPixelSize;
        [SerializeField] float m_ReferencePixelsPerUnit = 100;
        [SerializeField] float m_ScaleFactor = 1;
        [SerializeField] Vector2 m_ReferenceResolution = new Vector2(800, 600);
        [SerializeField] ScreenMatchRule m_ScreenMatchRule = ScreenMatchRule.BlendWidthHeight;
        [SerializeField] float m_MatchWidthOrHeight;
        [SerializeField] PhysicalSizeUnit m_PhysicalUnit = PhysicalSizeUnit.Points;
        [SerializeField] float m_FallbackScreenDpi = 96;
        [SerializeField] float m_DefaultSpriteDpi = 96;
        [SerializeField] float m_DynamicPixelsPerUnit = 1;
        float m_LastScaleFactor = 1;
        float m_LastReferencePixelsPerUnit = 100;

        protected CanvasScaleAdapter() { }

        public CanvasScalingMode scalingMode { get { return m_ScalingMode; } set { m_ScalingMode = value; } }
        // Sprite pixels that make one UI unit.
        public float referencePixelsPerUnit { get { return m_ReferencePixelsPerUnit; } set { m_ReferencePixelsPerUnit = value; } }
        public float scaleFactor { get { return m_ScaleFactor; } set { m_ScaleFactor = value; } }
        // The resolution the layout was designed for, in pixels.
        public Vector2 referenceResolution { get { return m_ReferenceResolution; } set { m_ReferenceResolution = value; } }
        public ScreenMatchRule screenMatchRule { get { return m_ScreenMatchRule; } set { m_ScreenMatchRule = value; } }
        // 0 matches the width, 1 the height, values between blend.
        public float matchWidthOrHeight { get { return m_MatchWidthOrHeight; } set { m_MatchWidthOrHeight = value; } }
        public PhysicalSizeUnit physicalUnit { get { return m_PhysicalUnit; } set { m_PhysicalUnit = value; } }
        // Used when the screen reports no dots per inch (0, or -1 for a device the platform does not know).
        public float fallbackScreenDpi { get { return m_FallbackScreenDpi; } set { m_FallbackScreenDpi = value; } }
        public float defaultSpriteDpi { get { return m_DefaultSpriteDpi; } set { m_DefaultSpriteDpi = value; } }
        public float dynamicPixelsPerUnit { get { return m_DynamicPixelsPerUnit; } set { m_DynamicPixelsPerUnit = value; } }

        protected override void OnEnable()
        {
            base.OnEnable();
            m_Canvas = GetComponent<Canvas>();
            ApplyScaling();
        }

        protected virtual void Update() { ApplyScaling(); }

        protected override void OnDisable()
        {
            WriteScaleFactor(1);
            WriteReferencePixelsPerUnit(100);
            base.OnDisable();
        }

        protected virtual void ApplyScaling()
        {
            if (m_Canvas == null || !m_Canvas.isRootCanvas)
                return;
            if (m_Canvas.renderMode == CanvasRenderMode.World)
            {
                ApplyWorldCanvas();
                return;
            }
            switch (m_ScalingMode)
            {
            case CanvasScalingMode.FixedPixelSize: ApplyFixedPixelSize(); break;
            case CanvasScalingMode.ScaleWithScreen: ApplyScaleWithScreen(); break;
            case CanvasScalingMode.FixedPhysicalSize: ApplyFixedPhysicalSize(); break;
            default: break;
            }
        }

        protected virtual void ApplyWorldCanvas()
        {
            WriteScaleFactor(m_DynamicPixelsPerUnit);
            WriteReferencePixelsPerUnit(m_ReferencePixelsPerUnit);
        }

        protected virtual void ApplyFixedPixelSize()
        {
            WriteScaleFactor(m_ScaleFactor);
            WriteReferencePixelsPerUnit(m_ReferencePixelsPerUnit);
        }

        // The width and height are blended in log space: a screen twice as wide and as high as the
        // reference, matched half way, scales by 2 to the 0.5 (about 1.414), not by the mean 1.5.
        protected virtual void ApplyScaleWithScreen()
        {
            float w = Screen.width, h = Screen.height;
            Vector2 r = m_ReferenceResolution;
            // A reference without size divides by zero: the scale factor stays as it was.
            if (r.x == 0 || r.y == 0)
                return;
            float f = 0;
            switch (m_ScreenMatchRule)
            {
            case ScreenMatchRule.BlendWidthHeight:
            {
                double lw = Math.Log(w / r.x, 2), lh = Math.Log(h / r.y, 2);
                double a = lw + (lh - lw) * Mathf.Clamp01(m_MatchWidthOrHeight);
                f = (float)Math.Pow(2, a);
                break;
            }
            case ScreenMatchRule.ExpandToFit: f = Math.Min(w / r.x, h / r.y); break;
            case ScreenMatchRule.ShrinkToFit: f = Math.Max(w / r.x, h / r.y); break;
            default: break;
            }
            WriteScaleFactor(f);
            WriteReferencePixelsPerUnit(m_ReferencePixelsPerUnit);
        }

        protected virtual void ApplyFixedPhysicalSize()
        {
            // A device the platform does not know reports -1: no dots per inch either, not a negative scale.
            float d = Screen.dpi;
            if (d <= 0)
                d = m_FallbackScreenDpi;
            float t;
            switch (m_PhysicalUnit)
            {
            case PhysicalSizeUnit.Centimeters: t = 2.54f; break;
            case PhysicalSizeUnit.Millimeters: t = 25.4f; break;
            case PhysicalSizeUnit.Inches: t = 1; break;
            case PhysicalSizeUnit.Points: t = 72; break;
            case PhysicalSizeUnit.Picas: t = 6; break;
            default: t = 1; break;
            }
            WriteScaleFactor(d / t);
            WriteReferencePixelsPerUnit(m_ReferencePixelsPerUnit * t / m_DefaultSpriteDpi);
        }

        void WriteScaleFactor(float factor)
        {
            if (factor == m_LastScaleFactor)
                return;
            if (m_Canvas != null)
                m_Canvas.scaleFactor = factor;
            m_LastScaleFactor = factor;
        }

        void WriteReferencePixelsPerUnit(float pixelsPerUnit)
        {
            if (pixelsPerUnit == m_LastReferencePixelsPerUnit)
                return;
            if (m_Canvas != null)
                m_Canvas.referencePixelsPerUnit = pixelsPerUnit;
            m_LastReferencePixelsPerUnit = pixelsPerUnit;
        }
    }
}

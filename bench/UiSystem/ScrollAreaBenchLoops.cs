// The scene of the scroll area benchmark and its two loops: 20 vertical scroll areas over 100-row contents,
// flung again whenever they come to rest, moved by their own LateUpdate, and a plain script making the same
// corner reads (before the step and after the move, for the position the area reports), damping steps and
// anchored-position writes over 20 copies itself. Both read the engine's
// unscaled frame time, which the benchmark holds at a fixed step.
using System.Collections.Generic;
using NorvoEngine;
using NorvoEngine.UI;

namespace NorvoBench
{
    // Lets the loop run the area's frame step without a player frame around it.
    public class SteppedScrollArea : ScrollArea
    {
        public void Step() { LateUpdate(); }
    }

    public static class ScrollAreaBenchLoops
    {
        const int kAreas = 20;
        const int kRows = 100;
        const float kRowHeight = 20f;
        const float kViewWidth = 100f;
        const float kViewHeight = 200f;
        // Units per second of each fling; a fling that ends at an edge springs back, and the next goes the other way.
        const float kFlingSpeed = 3000f;
        const float kDecay = 0.135f;
        const float kSpringTime = 0.1f;

        static readonly List<SteppedScrollArea> s_Areas = new List<SteppedScrollArea>();
        static readonly List<RectTransform> s_PlainViews = new List<RectTransform>();
        static readonly List<RectTransform> s_PlainContents = new List<RectTransform>();
        static float[] s_PlainVelocity, s_PlainPosition;
        static float[] s_AreaFling, s_PlainFling;
        static readonly Vector3[] s_Corners = new Vector3[4];

        static RectTransform Rect(string name, Transform parent)
        {
            GameObject gameObject = new GameObject(name);
            RectTransform rect = gameObject.AddComponent<RectTransform>();
            rect.SetParent(parent, false);
            return rect;
        }

        // A view with its content's top at the view's top and 100 rows in the content.
        static RectTransform View(Transform canvas, int index, out RectTransform content)
        {
            RectTransform view = Rect("View", canvas);
            view.sizeDelta = new Vector2(kViewWidth, kViewHeight);
            view.anchoredPosition = new Vector2(index * kViewWidth, 0);
            content = Rect("Content", view);
            content.pivot = new Vector2(0.5f, 1f);
            content.sizeDelta = new Vector2(kViewWidth, kRows * kRowHeight);
            content.anchoredPosition = new Vector2(0, kViewHeight / 2);
            for (int r = 0; r < kRows; ++r)
            {
                RectTransform row = Rect("Row", content);
                row.anchorMin = row.anchorMax = new Vector2(0.5f, 1f);
                row.sizeDelta = new Vector2(kViewWidth, kRowHeight);
                row.anchoredPosition = new Vector2(0, -kRowHeight * (r + 0.5f));
            }
            return view;
        }

        static Transform Canvas(string name)
        {
            GameObject root = new GameObject(name);
            root.AddComponent<RectTransform>();
            root.AddComponent<Canvas>().renderMode = CanvasRenderMode.Overlay;
            return root.transform;
        }

        // Twenty areas and twenty plain copies of the same views. Returns the number of areas.
        public static int Prepare()
        {
            Transform areas = Canvas("Areas"), plain = Canvas("Plain");
            s_PlainVelocity = new float[kAreas];
            s_PlainPosition = new float[kAreas];
            s_AreaFling = new float[kAreas];
            s_PlainFling = new float[kAreas];
            for (int i = 0; i < kAreas; ++i)
            {
                RectTransform content;
                SteppedScrollArea area = View(areas, i, out content).gameObject.AddComponent<SteppedScrollArea>();
                area.contentRect = content;
                area.scrollsHorizontally = false;
                s_Areas.Add(area);
                s_PlainViews.Add(View(plain, i, out content));
                s_PlainContents.Add(content);
                s_AreaFling[i] = s_PlainFling[i] = -kFlingSpeed;
            }
            NorvoEngine.Canvas.ForceUpdateCanvases();
            return s_Areas.Count;
        }

        // The next fling of a list at rest: up the content if the last went down, and the other way.
        static float NextFling(float[] flings, int i)
        {
            flings[i] = -flings[i];
            return flings[i];
        }

        public static void AreaFrames(int frames)
        {
            for (int f = 0; f < frames; ++f)
                for (int i = 0; i < s_Areas.Count; ++i)
                {
                    SteppedScrollArea area = s_Areas[i];
                    if (area.currentVelocity.y == 0f)
                        area.currentVelocity = new Vector2(0, NextFling(s_AreaFling, i));
                    area.Step();
                }
        }

        // The same frame written plainly for a list that only scrolls vertically: the content's corners in the
        // view's space, the spring back over an edge or the fling's decay, the new position written and the
        // corners read again for the list's new normalised position, each list reading the frame time itself
        // as a script of its own would.
        public static void PlainFrames(int frames)
        {
            for (int f = 0; f < frames; ++f)
                for (int i = 0; i < s_PlainContents.Count; ++i)
                {
                    float dt = Time.unscaledDeltaTime;
                    if (s_PlainVelocity[i] == 0f)
                        s_PlainVelocity[i] = NextFling(s_PlainFling, i);
                    RectTransform view = s_PlainViews[i], content = s_PlainContents[i];
                    float bottom, top;
                    ContentSpan(view, content, out bottom, out top);
                    float viewTop = kViewHeight / 2, viewBottom = -kViewHeight / 2;
                    float offset = top < viewTop ? viewTop - top : bottom > viewBottom ? viewBottom - bottom : 0f;
                    Vector2 position = content.anchoredPosition;
                    float velocity = s_PlainVelocity[i];
                    if (offset != 0f)
                    {
                        position.y = Mathf.SmoothDamp(position.y, position.y + offset, ref velocity, kSpringTime,
                                                      float.PositiveInfinity, dt);
                    }
                    else
                    {
                        velocity *= Mathf.Pow(kDecay, dt);
                        if (Mathf.Abs(velocity) < 1f)
                            velocity = 0f;
                        position.y += velocity * dt;
                    }
                    s_PlainVelocity[i] = velocity;
                    content.anchoredPosition = position;
                    // Where the list now stands, as the area reports it to its bars and listeners.
                    ContentSpan(view, content, out bottom, out top);
                    s_PlainPosition[i] = (viewBottom - bottom) / (top - bottom - kViewHeight);
                }
        }

        // The content's lowest and highest corner in the view's space.
        static void ContentSpan(RectTransform view, RectTransform content, out float bottom, out float top)
        {
            content.GetWorldCorners(s_Corners);
            Matrix4x4 toView = view.worldToLocalMatrix;
            bottom = float.MaxValue;
            top = float.MinValue;
            for (int c = 0; c < 4; ++c)
            {
                float y = toView.MultiplyPoint3x4(s_Corners[c]).y;
                bottom = Mathf.Min(bottom, y);
                top = Mathf.Max(top, y);
            }
        }
    }
}

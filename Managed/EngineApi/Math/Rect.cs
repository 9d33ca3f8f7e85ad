// An axis-aligned rectangle as position and size. Edges are derived; setting one keeps the
// opposite edge. Point tests are half-open. Negative sizes are legal and never rewritten in place.
using System.Runtime.InteropServices;

namespace NorvoEngine
{
    [StructLayout(LayoutKind.Sequential)]
    public struct Rect
    {
        public float x;
        public float y;
        public float width;
        public float height;

        public Rect(float x, float y, float width, float height)
        {
            this.x = x;
            this.y = y;
            this.width = width;
            this.height = height;
        }

        public Rect(Rect source)
        {
            x = source.x;
            y = source.y;
            width = source.width;
            height = source.height;
        }

        public static Rect MinMaxRect(float left, float top, float right, float bottom)
        {
            return new Rect(left, top, right - left, bottom - top);
        }

        public void Set(float x, float y, float width, float height)
        {
            this.x = x;
            this.y = y;
            this.width = width;
            this.height = height;
        }

        public Vector2 position
        {
            get { return new Vector2(x, y); }
            set
            {
                x = value.x;
                y = value.y;
            }
        }

        public Vector2 center
        {
            get { return new Vector2(x + width / 2f, y + height / 2f); }
            set
            {
                x = value.x - width / 2f;
                y = value.y - height / 2f;
            }
        }

        public Vector2 min
        {
            get { return new Vector2(xMin, yMin); }
            set
            {
                xMin = value.x;
                yMin = value.y;
            }
        }

        public Vector2 max
        {
            get { return new Vector2(xMax, yMax); }
            set
            {
                xMax = value.x;
                yMax = value.y;
            }
        }

        public Vector2 size
        {
            get { return new Vector2(width, height); }
            set
            {
                width = value.x;
                height = value.y;
            }
        }

        public float xMin
        {
            get { return x; }
            set
            {
                float oldMax = xMax;
                x = value;
                width = oldMax - x;
            }
        }

        public float yMin
        {
            get { return y; }
            set
            {
                float oldMax = yMax;
                y = value;
                height = oldMax - y;
            }
        }

        public float xMax
        {
            get { return width + x; }
            set { width = value - x; }
        }

        public float yMax
        {
            get { return height + y; }
            set { height = value - y; }
        }

        public float left { get { return x; } }
        public float right { get { return x + width; } }
        public float top { get { return y; } }
        public float bottom { get { return y + height; } }

        public override string ToString()
        {
            return StringFormatHelper.Format("(x:{0:F2}, y:{1:F2}, width:{2:F2}, height:{3:F2})",
                                             new object[] { x, y, width, height });
        }

        public string ToString(string format)
        {
            return StringFormatHelper.Format("(x:{0}, y:{1}, width:{2}, height:{3})",
                                             new object[] { x.ToString(format), y.ToString(format),
                                                            width.ToString(format), height.ToString(format) });
        }

        public bool Contains(Vector2 point)
        {
            return point.x >= xMin && point.x < xMax && point.y >= yMin && point.y < yMax;
        }

        public bool Contains(Vector3 point)
        {
            return point.x >= xMin && point.x < xMax && point.y >= yMin && point.y < yMax;
        }

        public bool Contains(Vector3 point, bool allowInverse)
        {
            if (!allowInverse)
                return Contains(point);
            bool xInside = (width < 0f && point.x <= xMin && point.x > xMax) ||
                           (width >= 0f && point.x >= xMin && point.x < xMax);
            bool yInside = (height < 0f && point.y <= yMin && point.y > yMax) ||
                           (height >= 0f && point.y >= yMin && point.y < yMax);
            return xInside && yInside;
        }

        static Rect OrderMinMax(Rect rect)
        {
            if (rect.xMin > rect.xMax)
            {
                float oldMin = rect.xMin;
                rect.xMin = rect.xMax;
                rect.xMax = oldMin;
            }
            if (rect.yMin > rect.yMax)
            {
                float oldMin = rect.yMin;
                rect.yMin = rect.yMax;
                rect.yMax = oldMin;
            }
            return rect;
        }

        public bool Overlaps(Rect other)
        {
            return other.xMax > xMin && other.xMin < xMax && other.yMax > yMin && other.yMin < yMax;
        }

        public bool Overlaps(Rect other, bool allowInverse)
        {
            Rect self = this;
            if (allowInverse)
            {
                self = OrderMinMax(self);
                other = OrderMinMax(other);
            }
            return self.Overlaps(other);
        }

        public static Vector2 NormalizedToPoint(Rect rectangle, Vector2 normalizedRectCoordinates)
        {
            return new Vector2(Mathf.Lerp(rectangle.x, rectangle.xMax, normalizedRectCoordinates.x),
                               Mathf.Lerp(rectangle.y, rectangle.yMax, normalizedRectCoordinates.y));
        }

        public static Vector2 PointToNormalized(Rect rectangle, Vector2 point)
        {
            return new Vector2(Mathf.InverseLerp(rectangle.x, rectangle.xMax, point.x),
                               Mathf.InverseLerp(rectangle.y, rectangle.yMax, point.y));
        }

        public static bool operator !=(Rect lhs, Rect rhs)
        {
            return lhs.x != rhs.x || lhs.y != rhs.y || lhs.width != rhs.width || lhs.height != rhs.height;
        }

        public static bool operator ==(Rect lhs, Rect rhs)
        {
            return lhs.x == rhs.x && lhs.y == rhs.y && lhs.width == rhs.width && lhs.height == rhs.height;
        }

        public override int GetHashCode()
        {
            return FloatBits.Of(x) ^ FloatBits.Of(width) << 2 ^ FloatBits.Of(y) >> 2 ^ FloatBits.Of(height) >> 1;
        }

        public override bool Equals(object other)
        {
            if (!(other is Rect))
                return false;
            Rect r = (Rect)other;
            return x.Equals(r.x) && y.Equals(r.y) && width.Equals(r.width) && height.Equals(r.height);
        }
    }
}

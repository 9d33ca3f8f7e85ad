#pragma once
// A rectangle of the window with a transform: the stand-in for the platform's view. Sizes in
// points; the content scale turns them into pixels. Main thread.
#include "Classes/UI/AffineTransform.h"

class ShellView
{
  public:
    virtual ~ShellView() = default;

    double BoundsWidth() const { return m_BoundsWidth; }
    double BoundsHeight() const { return m_BoundsHeight; }
    void SetBounds(double width, double height)
    {
        m_BoundsWidth = width;
        m_BoundsHeight = height;
    }
    const AffineTransform& Transform() const { return m_Transform; }
    void SetTransform(const AffineTransform& transform) { m_Transform = transform; }
    double ContentScale() const { return m_ContentScale; }
    void SetContentScale(double scale) { m_ContentScale = scale; }
    virtual void LayoutSubviews() {}

  private:
    double m_BoundsWidth = 0.0;
    double m_BoundsHeight = 0.0;
    double m_ContentScale = 1.0;
    AffineTransform m_Transform;
};

#pragma once
// One picture of every tree prototype of a terrain, side by side in one render texture ("Tree
// Imposter Texture"), seen from the rendering camera's direction; distant trees are drawn as
// camera-facing quads that sample it. The pictures are drawn again only when the camera turns by
// 0.1 degrees or more in pitch or yaw, never because it moves. Without render textures it stays
// disabled for its whole life and draws nothing. Owns its texture and the hidden "Imposter Camera";
// main thread only.
#include <vector>

#include "Runtime/CameraRendering/Rectf.h"
#include "Runtime/Foundation/Math/Matrix4x4f.h"

class Camera;
class RenderTexture;
class TreeDatabase;

class TreeImposterTexture
{
  public:
    explicit TreeImposterTexture(TreeDatabase& database);
    ~TreeImposterTexture();
    TreeImposterTexture(const TreeImposterTexture&) = delete;
    TreeImposterTexture& operator=(const TreeImposterTexture&) = delete;

    // One row of pictures 256 texels high, each 256 x min(aspect, 1) wide plus a texel, in a width of
    // the nearest power of two (ties to the larger), at most 2048.
    static int LayOut(const std::vector<float>& aspects, std::vector<Rectf>& rects);
    // Whether a turn from the last angles to these (radians) is below 0.1 degrees on both axes.
    static bool IsSameView(float lastPitch, float lastYaw, float pitch, float yaw);
    // (p, u) of the billboard shaders for a pitch in radians.
    static void BillboardFactors(float pitch, float& p, float& u);

    // Redraws when the camera turned; true when the texture object was replaced (bind it again).
    bool Update(Camera& renderingCamera);
    void GetBillboardFactors(float& p, float& u) const { BillboardFactors(m_LastPitch, p, u); }

    bool IsEnabled() const { return m_Enabled; }
    RenderTexture* GetTexture() const { return m_Texture; }
    Camera* GetCamera() const { return m_Camera; }
    const std::vector<Rectf>& GetRects() const { return m_Rects; }
    const Matrix4x4f& GetCameraMatrix() const { return m_CameraMatrix; }
    int GetWidth() const { return m_Width; }

  private:
    RenderTexture* CreateTexture(int width, int height) const;
    void DrawPrototype(int index);

    TreeDatabase& m_Database;
    std::vector<Rectf> m_Rects;
    Camera* m_Camera = nullptr;
    RenderTexture* m_Texture = nullptr;
    bool m_Enabled = false;
    float m_LastPitch;
    float m_LastYaw;
    int m_Width = 0;
    Matrix4x4f m_CameraMatrix;
};

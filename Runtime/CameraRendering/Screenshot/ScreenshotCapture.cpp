/*
 * A request is held in two statics, a path and a superSize, until the frame is ready to be read.
 * The capture then either copies the finished frame or renders it again in a grid of shifted
 * passes, whose pixels interleave into one large image. Those passes change camera projections,
 * texture mip bias and the global anisotropy limits, so the old values are saved first and put
 * back before the image is returned. The finished image passes to the writer, and the request is
 * dropped whether or not the capture worked.
 */
#include "Runtime/CameraRendering/Screenshot/ScreenshotCapture.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/CameraRendering/Screenshot/ScreenshotWriter.h"
#include "Runtime/Foundation/Files/ApplicationPaths.h"
#include "Runtime/Foundation/Files/PathNameUtility.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/Objects/Core/ClassIDs.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Player/Loop/PlayerLoopHooks.h"
#include "Runtime/Player/Services/GUIServices.h"
#include "Runtime/TexturesText/Image/Image.h"
#include "Runtime/TexturesText/Texture/Texture.h"

namespace
{
// Passes and result pixels both grow with the square: 16 means 256 renders and an image 256 times
// the window's pixel count.
const int kMaxSuperSize = 16;

std::string s_PendingPath; // empty: no request
// 0 and 1 both mean a plain read of the finished frame.
int s_PendingSuperSize = 0;

// A script's name may not lead out of its folder.
bool IsPlainFileName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

struct SavedCamera
{
    // A PPtr rather than a raw pointer, so a camera destroyed while the passes run resolves to
    // null and is skipped.
    PPtr<Camera> camera;
    Rectf viewport;
    bool explicitProjection = false;
    Matrix4x4f projection;
};

struct SavedTexture
{
    PPtr<Texture> texture;
    float mipBias = 0.0f;
};

// The target image sets the size of the area read, so it must already have the wanted dimensions.
// Returns false without a device.
bool ReadFrame(int x, int y, const ImageReference& into)
{
    return IsGfxDevice() &&
           GetGfxDevice().CaptureScreenshot(x, y, into.GetWidth(), into.GetHeight(), into.GetImageData());
}

// The order is the layering: cameras first, then the GUI, then the overlay canvases on top. Hooks
// that are not set are skipped.
void RenderFrameForCapture()
{
    if (IsRenderManager())
        GetRenderManager().RenderCameras();
    if (GetGUIServices().repaint)
        GetGUIServices().repaint();
    if (GetPlayerLoopHooks().canvasRenderOverlays)
        GetPlayerLoopHooks().canvasRenderOverlays();
}

// Offsets every camera's projection by a sub-pixel step for pass (i, m) of superSize a.
void OffsetCameras(const std::vector<SavedCamera>& cameras, int a, int i, int m)
{
    for (const SavedCamera& saved : cameras)
    {
        Camera* camera = saved.camera;
        if (!camera)
            continue;
        // Starting from the automatic projection keeps the offsets of successive passes from
        // adding up.
        camera->ResetProjectionMatrix();
        const Rectf pixels = camera->GetPixelRect();
        // Clip space is 2 wide, so one pixel is 1 / (width / 2). For a = 2 the steps are -0.5 and
        // 0 pixels; at 800 pixels wide the first gives -0.5 / 400 = -0.00125.
        const float dx = (static_cast<float>(i) / a - 0.5f) / (pixels.width * 0.5f);
        const float dy = (static_cast<float>(m) / a - 0.5f) / (pixels.height * 0.5f);
        Matrix4x4f projection = camera->GetProjectionMatrix();
        // An orthographic matrix is shifted through its translation. In a perspective matrix the
        // offset goes into the z column, where the divide by w = -z makes it constant on screen
        // and flips its sign, hence += here and -= above.
        if (camera->GetOrthographic())
        {
            projection[12] -= dx;
            projection[13] -= dy;
        }
        else
        {
            projection[8] += dx;
            projection[9] += dy;
        }
        camera->SetProjectionMatrix(projection);
    }
}

// The caller owns the returned image. One scratch image of window size is reused for all a * a
// passes.
Image* CaptureSupersampled(int x, int y, int width, int height, int a)
{
    Image* result = new Image(width * a, height * a, kTexFormatRGBA32);
    Image scratch(width, height, kTexFormatRGBA32);

    std::vector<SavedCamera> cameras;
    if (IsRenderManager())
        for (const PPtr<Camera>& reference : GetRenderManager().GetOnscreenCameras())
        {
            Camera* camera = reference;
            if (!camera)
                continue;
            SavedCamera saved;
            saved.camera = reference;
            saved.viewport = camera->GetNormalizedViewportRect();
            // A script's own projection comes back afterwards, not the automatic one.
            saved.explicitProjection = !camera->HasImplicitProjectionMatrix();
            if (saved.explicitProjection)
                saved.projection = camera->GetProjectionMatrix();
            cameras.push_back(saved);
        }

    std::vector<Object*> found;
    Object::FindObjectsOfType(ClassID::kTexture, &found, false);
    int minAniso = 0, maxAniso = 0;
    Texture::GetUserAnisoLimits(minAniso, maxAniso);
    // Raising both limits to 16 forces full anisotropic filtering for the passes.
    Texture::SetUserAnisoLimits(16, 16);
    std::vector<SavedTexture> textures;
    textures.reserve(found.size());
    // A frame a times as dense needs finer mips: log2(a) levels for the density and one more for
    // sharpness, so a = 4 gives -3.
    const float extraBias = -1.0f - std::log2(static_cast<float>(a));
    for (Object* object : found)
    {
        Texture* texture = static_cast<Texture*>(object);
        SavedTexture saved;
        saved.texture = texture;
        saved.mipBias = texture->GetSettings().m_MipBias;
        // The bias is recorded before it is changed, so restoring writes back the exact old value
        // instead of subtracting the offset again.
        textures.push_back(saved);
        if (texture->HasMipMap())
            texture->GetSettings().m_MipBias += extraBias;
        texture->ApplySettings();
    }

    // The grid visits each (i, m) once, so together the passes fill every pixel of the result.
    for (int m = 0; m < a; ++m)
        for (int i = 0; i < a; ++i)
        {
            OffsetCameras(cameras, a, i, m);
            RenderFrameForCapture();
            ReadFrame(x, y, scratch);
            ScatterSupersamplePass(scratch, *result, a, i, m);
        }

    // The limits go back before the textures' settings are applied again, the same order as in the
    // setup.
    Texture::SetUserAnisoLimits(minAniso, maxAniso);
    for (const SavedTexture& saved : textures)
        if (Texture* texture = saved.texture)
        {
            texture->GetSettings().m_MipBias = saved.mipBias;
            texture->ApplySettings();
        }
    for (const SavedCamera& saved : cameras)
        if (Camera* camera = saved.camera)
        {
            camera->SetNormalizedViewportRect(saved.viewport);
            // Drops the offset matrix of the last pass. Without this, a camera on the automatic
            // projection would stay fixed to that matrix.
            camera->ResetProjectionMatrix();
            if (saved.explicitProjection)
                camera->SetProjectionMatrix(saved.projection);
        }
    return result;
}
} // namespace

void RequestScreenshot(const std::string& fileName, int superSize)
{
    RequestScreenshotInFolder(GetDocumentsDirectory(), fileName, superSize);
}

void RequestScreenshotInFolder(const std::string& folder, const std::string& fileName, int superSize)
{
    // Checked before the statics are touched, so a refused name leaves an earlier request as it
    // was.
    if (!IsPlainFileName(fileName))
    {
        NORVO_ERROR(Format("Screenshot name \"%s\" refused: it must name a file in the folder, without \"/\"",
                           fileName.c_str()));
        return;
    }
    s_PendingPath = AppendPathName(folder, fileName);
    // Clamps instead of refusing: -3 becomes 0 and 40 becomes 16.
    s_PendingSuperSize = superSize < 0 ? 0 : (superSize > kMaxSuperSize ? kMaxSuperSize : superSize);
}

bool IsScreenshotPending()
{
    return !s_PendingPath.empty();
}

const std::string& GetPendingScreenshotPath()
{
    return s_PendingPath;
}

int GetPendingScreenshotSuperSize()
{
    return s_PendingSuperSize;
}

void CaptureScreenshotIfPending()
{
    if (s_PendingPath.empty())
        return;
    const int a = s_PendingSuperSize;
    Rectf window;
    if (IsRenderManager())
        window = GetRenderManager().GetWindowRect();
    const int x = static_cast<int>(window.x), y = static_cast<int>(window.y);
    const int width = static_cast<int>(window.width), height = static_cast<int>(window.height);
    Image* image = nullptr;
    // An empty window skips both ways of capturing and ends in the error below.
    if (width > 0 && height > 0)
    {
        if (a < 2)
        {
            image = new Image(width, height, kTexFormatRGBA32);
            if (!ReadFrame(x, y, *image))
            {
                // The image is freed here because ownership passes on only after a successful
                // read.
                delete image;
                image = nullptr;
            }
        }
        else
            image = CaptureSupersampled(x, y, width, height, a);
    }
    // The writer takes over the image and copies the path, so clearing the path below is harmless.
    // This can block while a previous screenshot is still being written.
    if (image)
        StartScreenshotWrite(s_PendingPath, image);
    else
        NORVO_ERROR("Failed to capture screen shot");
    // Cleared after a failure too, so a failed capture is not tried again at the next present.
    s_PendingPath.clear();
}

void WaitForScreenshotWriter()
{
    WaitForScreenshotWrite();
}

void ScatterSupersamplePass(const ImageReference& scratch, const ImageReference& result, int a, int i, int m)
{
    const int width = scratch.GetWidth(), height = scratch.GetHeight();
    for (int r = 0; r < height; ++r)
    {
        const uint8_t* from = scratch.GetImageData() + static_cast<size_t>(r) * scratch.GetRowBytes();
        // Scratch pixel (j, r) lands at (i + j * a, m + r * a): with a = 2 and pass (1, 0), pixel
        // (3, 5) goes to (7, 10). Rows are addressed by their byte stride, not by width * 4.
        uint8_t* to = result.GetImageData() + static_cast<size_t>(m + r * a) * result.GetRowBytes();
        for (int j = 0; j < width; ++j)
            std::memcpy(to + static_cast<size_t>(i + j * a) * 4, from + static_cast<size_t>(j) * 4, 4);
    }
}

void ResetScreenshotCapture()
{
    s_PendingPath.clear();
    s_PendingSuperSize = 0;
    WaitForScreenshotWrite();
}

#pragma once
// A surfaceless Mesa GLES 3 context for tests that compare with the driver's own results. Made
// current on construction; Valid() is false (with Error() saying why) where no context can be had.
#include <string>

class HeadlessGLES3
{
  public:
    HeadlessGLES3();
    ~HeadlessGLES3();
    HeadlessGLES3(const HeadlessGLES3&) = delete;
    HeadlessGLES3& operator=(const HeadlessGLES3&) = delete;

    bool Valid() const { return m_Context != nullptr; }
    const std::string& Error() const { return m_Error; }

  private:
    void* m_Display = nullptr;
    void* m_Context = nullptr;
    std::string m_Error;
};

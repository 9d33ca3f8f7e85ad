#pragma once
// Something that shows a texture and must follow changes of its mip bias and UV scale (the shader
// system's texture environments). The texture keeps a list of its users and calls them back; it
// never owns them. A user unregisters itself before it goes away.
class TextureUser
{
  public:
    virtual void SetMipBias(float bias) = 0;
    virtual void SetUVScale(float x, float y) = 0;
    // The user's position in the texture's list changed (another user left).
    virtual void SetUserIndex(int index) = 0;
    // The texture is going away; the user must forget it without unregistering.
    virtual void TextureDestroyed() = 0;

  protected:
    ~TextureUser() = default;
};

#pragma once
// The base of every texture: the values that texture environments read (device id, dimension,
// sizes, UV scale, mip bias) and the list of environments that show the texture. Concrete texture
// classes set the values as they load or change. Main thread only.
#include <vector>

class TextureUser;

class Texture
{
  public:
    Texture() = default;
    // Users still registered are told to forget the texture.
    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int GetTextureID() const { return m_TextureID; }
    int GetDimension() const { return m_Dimension; }
    // Sizes as reported for texel-size vectors.
    int GetDataWidth() const { return m_Width; }
    int GetDataHeight() const { return m_Height; }
    float GetTexelSizeX() const { return m_TexelSizeX; }
    float GetTexelSizeY() const { return m_TexelSizeY; }
    float GetUVScaleX() const { return m_UVScaleX; }
    float GetUVScaleY() const { return m_UVScaleY; }
    float GetMipBias() const { return m_MipBias; }

    void SetTextureID(int id) { m_TextureID = id; }
    void SetDimension(int dimension) { m_Dimension = dimension; }
    // Texel size becomes (1 / width, 1 / height); a zero side keeps texel size 1.
    void SetDataSize(int width, int height);
    // Both reach every registered user.
    void SetMipBias(float bias);
    void SetUVScale(float x, float y);

    // Appends the user and answers its position.
    int AddUser(TextureUser* user);
    // The last user moves into the freed position and is told so; an index out of range does nothing.
    void RemoveUser(int index);
    int GetUserCount() const { return static_cast<int>(m_Users.size()); }

  private:
    int m_TextureID = 0;
    int m_Dimension = 2;
    int m_Width = 0;
    int m_Height = 0;
    float m_TexelSizeX = 1.0f;
    float m_TexelSizeY = 1.0f;
    float m_UVScaleX = 1.0f;
    float m_UVScaleY = 1.0f;
    float m_MipBias = 0.0f;
    std::vector<TextureUser*> m_Users;
};

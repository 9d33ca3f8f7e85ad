#include "Runtime/TexturesText/Texture/Texture.h"

#include "Runtime/TexturesText/Texture/TextureUser.h"

Texture::~Texture()
{
    for (TextureUser* user : m_Users)
        user->TextureDestroyed();
}

void Texture::SetDataSize(int width, int height)
{
    m_Width = width;
    m_Height = height;
    m_TexelSizeX = width != 0 ? 1.0f / width : 1.0f;
    m_TexelSizeY = height != 0 ? 1.0f / height : 1.0f;
}

void Texture::SetMipBias(float bias)
{
    m_MipBias = bias;
    for (TextureUser* user : m_Users)
        user->SetMipBias(bias);
}

void Texture::SetUVScale(float x, float y)
{
    m_UVScaleX = x;
    m_UVScaleY = y;
    for (TextureUser* user : m_Users)
        user->SetUVScale(x, y);
}

int Texture::AddUser(TextureUser* user)
{
    m_Users.push_back(user);
    return static_cast<int>(m_Users.size()) - 1;
}

void Texture::RemoveUser(int index)
{
    if (index < 0 || index >= static_cast<int>(m_Users.size()))
        return;
    m_Users[index] = m_Users.back();
    m_Users.pop_back();
    if (index < static_cast<int>(m_Users.size()))
        m_Users[index]->SetUserIndex(index);
}

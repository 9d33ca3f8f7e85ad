// The sprites that cover what lies behind them with every pixel (the rooms' and the title's wall and floor
// tiles): drawn as the sprite shader draws, the texture tinted by the vertex colour and the tint, but
// written over what is behind instead of blended with it, which gives the same picture for less work. Kept
// in the transparent queue, so that it sorts among the other sprites as before.
Shader "SpriteToolkit/Opaque Tile" {
  Properties {
    _MainTex ("Sprite Texture", 2D) = "white" {}
    _Color ("Tint", Color) = (1, 1, 1, 1)
  }
  SubShader {
    Tags { "Queue" = "Transparent" "IgnoreProjector" = "True" "RenderType" = "Opaque" }
    Cull Off Lighting Off ZWrite Off Fog { Mode Off }
    Pass {
      BindChannels { Bind "Vertex", vertex Bind "Color", color Bind "TexCoord", texcoord }
      SetTexture [_MainTex] { combine texture * primary }
      SetTexture [_MainTex] { ConstantColor [_Color] combine previous * constant }
    }
  }
}

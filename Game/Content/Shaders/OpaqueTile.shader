// The sprites that cover what lies behind them with every pixel (the rooms' and the title's wall and floor
// tiles, the level chooser's panel): the texture tinted by the vertex colour, which carries the sprite's
// colour, written over what is behind instead of blended with it, which gives the same picture for less
// work. One texture stage: nothing tints these materials themselves, so the sprite shader's second stage
// (the result times the material's tint, white here) would only add a multiply to every pixel. Kept in the
// transparent queue, so that it sorts among the other sprites as before.
Shader "SpriteToolkit/Opaque Tile" {
  Properties {
    _MainTex ("Sprite Texture", 2D) = "white" {}
  }
  SubShader {
    Tags { "Queue" = "Transparent" "IgnoreProjector" = "True" "RenderType" = "Opaque" }
    Cull Off Lighting Off ZWrite Off Fog { Mode Off }
    Pass {
      BindChannels { Bind "Vertex", vertex Bind "Color", color Bind "TexCoord", texcoord }
      SetTexture [_MainTex] { combine texture * primary }
    }
  }
}

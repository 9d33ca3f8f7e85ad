// Depth-edge shading: the image darkened by _Intensity where the sharp depth _Depth lies behind the blurred
// depth _BlurredDepth, that is just beyond a nearer edge.
Shader "Hidden/Depth Edge Shade" {
  Properties {
    _MainTex ("MainTex", 2D) = "white" {}
    _Depth ("Depth", 2D) = "black" {}
    _BlurredDepth ("BlurredDepth", 2D) = "black" {}
  }
  SubShader {
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_Depth] 2D SetTexture [_BlurredDepth] 2D "!!GLES
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _Depth;
uniform sampler2D _BlurredDepth;
uniform mediump float _Intensity;
void main() {
  mediump vec4 c = texture2D(_MainTex, uv);
  highp float behind = max(0.0, texture2D(_Depth, uv).r - texture2D(_BlurredDepth, uv).r);
  gl_FragColor = vec4(c.rgb * (1.0 - clamp(behind * 20.0, 0.0, 1.0) * _Intensity), c.a);
}
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_Depth] 2D SetTexture [_BlurredDepth] 2D "!!GLES3
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _Depth;
uniform sampler2D _BlurredDepth;
uniform mediump float _Intensity;
void main() {
  mediump vec4 c = texture2D(_MainTex, uv);
  highp float behind = max(0.0, texture2D(_Depth, uv).r - texture2D(_BlurredDepth, uv).r);
  gl_FragColor = vec4(c.rgb * (1.0 - clamp(behind * 20.0, 0.0, 1.0) * _Intensity), c.a);
}
#endif
" }
      }
    }
  }
}

// Detail boost: the image plus its difference from the blurred copy _Blurred, where that difference is above
// _Cutoff, times _Intensity.
Shader "Hidden/Detail Boost" {
  Properties {
    _MainTex ("MainTex", 2D) = "white" {}
    _Blurred ("Blurred", 2D) = "black" {}
  }
  SubShader {
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_Blurred] 2D "!!GLES
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _Blurred;
uniform mediump float _Intensity;
uniform mediump float _Cutoff;
void main() {
  mediump vec4 c = texture2D(_MainTex, uv);
  mediump vec4 d = c - texture2D(_Blurred, uv);
  gl_FragColor = c + d * step(_Cutoff, abs(d)) * _Intensity;
}
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_Blurred] 2D "!!GLES3
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _Blurred;
uniform mediump float _Intensity;
uniform mediump float _Cutoff;
void main() {
  mediump vec4 c = texture2D(_MainTex, uv);
  mediump vec4 d = c - texture2D(_Blurred, uv);
  gl_FragColor = c + d * step(_Cutoff, abs(d)) * _Intensity;
}
#endif
" }
      }
    }
  }
}

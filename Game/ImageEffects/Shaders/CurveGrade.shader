// Curve grading: each channel looked up in its row of _RgbTex (red, green, blue), then blended from grey
// by _Saturation.
Shader "Hidden/Curve Grade" {
  Properties {
    _MainTex ("MainTex", 2D) = "white" {}
    _RgbTex ("RgbTex", 2D) = "black" {}
  }
  SubShader {
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_RgbTex] 2D "!!GLES
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _RgbTex;
uniform mediump float _Saturation;
const lowp vec3 kLuminance = vec3(0.22, 0.707, 0.071);
void main() {
  mediump vec4 c = texture2D(_MainTex, uv);
  mediump vec3 g = vec3(texture2D(_RgbTex, vec2(c.r, 0.125)).r, texture2D(_RgbTex, vec2(c.g, 0.375)).r,
                        texture2D(_RgbTex, vec2(c.b, 0.625)).r);
  gl_FragColor = vec4(mix(vec3(dot(g, kLuminance)), g, _Saturation), c.a);
}
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_RgbTex] 2D "!!GLES3
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _RgbTex;
uniform mediump float _Saturation;
const lowp vec3 kLuminance = vec3(0.22, 0.707, 0.071);
void main() {
  mediump vec4 c = texture2D(_MainTex, uv);
  mediump vec3 g = vec3(texture2D(_RgbTex, vec2(c.r, 0.125)).r, texture2D(_RgbTex, vec2(c.g, 0.375)).r,
                        texture2D(_RgbTex, vec2(c.b, 0.625)).r);
  gl_FragColor = vec4(mix(vec3(dot(g, kLuminance)), g, _Saturation), c.a);
}
#endif
" }
      }
    }
  }
}

// Colour fringes. 0 copies into the half-size edge image, 1 pulls red and blue apart towards the edges by
// _ChromaticAberration, 2 adds an axial part: blue from a blur _BlurDistance texels wide, by
// _AxialAberration, more in dark parts (_Luminance is the reciprocal of the bias).
Shader "Hidden/Lens Fringe" {
  Properties {
    _MainTex ("MainTex", 2D) = "white" {}
  }
  SubShader {
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D "!!GLES
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
void main() { gl_FragColor = texture2D(_MainTex, uv); }
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D "!!GLES3
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
void main() { gl_FragColor = texture2D(_MainTex, uv); }
#endif
" }
      }
    }
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D "!!GLES
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform highp vec4 _MainTex_TexelSize;
uniform mediump float _ChromaticAberration;
uniform mediump float _AxialAberration;
uniform highp vec4 _BlurDistance;
uniform mediump float _Luminance;
const lowp vec3 kLuminance = vec3(0.22, 0.707, 0.071);
void main() {
  highp vec2 d = (uv - 0.5) * _MainTex_TexelSize.xy * _ChromaticAberration * 16.0;
  mediump vec4 c = texture2D(_MainTex, uv);
  gl_FragColor = vec4(texture2D(_MainTex, uv - d).r, c.g, texture2D(_MainTex, uv + d).b, c.a);
}
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D "!!GLES3
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform highp vec4 _MainTex_TexelSize;
uniform mediump float _ChromaticAberration;
uniform mediump float _AxialAberration;
uniform highp vec4 _BlurDistance;
uniform mediump float _Luminance;
const lowp vec3 kLuminance = vec3(0.22, 0.707, 0.071);
void main() {
  highp vec2 d = (uv - 0.5) * _MainTex_TexelSize.xy * _ChromaticAberration * 16.0;
  mediump vec4 c = texture2D(_MainTex, uv);
  gl_FragColor = vec4(texture2D(_MainTex, uv - d).r, c.g, texture2D(_MainTex, uv + d).b, c.a);
}
#endif
" }
      }
    }
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D "!!GLES
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform highp vec4 _MainTex_TexelSize;
uniform mediump float _ChromaticAberration;
uniform mediump float _AxialAberration;
uniform highp vec4 _BlurDistance;
uniform mediump float _Luminance;
const lowp vec3 kLuminance = vec3(0.22, 0.707, 0.071);
void main() {
  highp vec2 d = (uv - 0.5) * _MainTex_TexelSize.xy * _ChromaticAberration * 16.0;
  highp vec2 b = _BlurDistance.xy * _MainTex_TexelSize.xy;
  mediump vec4 c = texture2D(_MainTex, uv);
  mediump vec3 soft = (texture2D(_MainTex, uv + b).rgb + texture2D(_MainTex, uv - b).rgb) * 0.5;
  mediump float weight = _AxialAberration * clamp(1.0 - dot(c.rgb, kLuminance) * _Luminance * 0.25, 0.0, 1.0);
  gl_FragColor = vec4(texture2D(_MainTex, uv - d).r, c.g, mix(texture2D(_MainTex, uv + d).b, soft.b, weight), c.a);
}
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D "!!GLES3
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform highp vec4 _MainTex_TexelSize;
uniform mediump float _ChromaticAberration;
uniform mediump float _AxialAberration;
uniform highp vec4 _BlurDistance;
uniform mediump float _Luminance;
const lowp vec3 kLuminance = vec3(0.22, 0.707, 0.071);
void main() {
  highp vec2 d = (uv - 0.5) * _MainTex_TexelSize.xy * _ChromaticAberration * 16.0;
  highp vec2 b = _BlurDistance.xy * _MainTex_TexelSize.xy;
  mediump vec4 c = texture2D(_MainTex, uv);
  mediump vec3 soft = (texture2D(_MainTex, uv + b).rgb + texture2D(_MainTex, uv - b).rgb) * 0.5;
  mediump float weight = _AxialAberration * clamp(1.0 - dot(c.rgb, kLuminance) * _Luminance * 0.25, 0.0, 1.0);
  gl_FragColor = vec4(texture2D(_MainTex, uv - d).r, c.g, mix(texture2D(_MainTex, uv + d).b, soft.b, weight), c.a);
}
#endif
" }
      }
    }
  }
}

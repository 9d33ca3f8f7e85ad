// Dark outlines where the neighbours' brightness differs: _ModeOneA is the threshold, _ModeOneB the darkest
// an edge gets, _ModeOneC the sensitivity.
Shader "Hidden/Filter Edges" {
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
uniform highp vec4 _MainTex_TexelSize;
uniform mediump float _ModeOneA;
uniform mediump float _ModeOneB;
uniform mediump float _ModeOneC;
const lowp vec3 kLuminance = vec3(0.22, 0.707, 0.071);
void main() {
  highp vec2 d = _MainTex_TexelSize.xy;
  mediump vec4 c = texture2D(_MainTex, uv);
  mediump float gx = dot(texture2D(_MainTex, uv + vec2(d.x, 0.0)).rgb - texture2D(_MainTex, uv - vec2(d.x, 0.0)).rgb, kLuminance);
  mediump float gy = dot(texture2D(_MainTex, uv + vec2(0.0, d.y)).rgb - texture2D(_MainTex, uv - vec2(0.0, d.y)).rgb, kLuminance);
  mediump float edge = clamp((abs(gx) + abs(gy) - _ModeOneA) * _ModeOneC, 0.0, 1.0);
  gl_FragColor = vec4(c.rgb * mix(1.0, _ModeOneB, edge), c.a);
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
uniform mediump float _ModeOneA;
uniform mediump float _ModeOneB;
uniform mediump float _ModeOneC;
const lowp vec3 kLuminance = vec3(0.22, 0.707, 0.071);
void main() {
  highp vec2 d = _MainTex_TexelSize.xy;
  mediump vec4 c = texture2D(_MainTex, uv);
  mediump float gx = dot(texture2D(_MainTex, uv + vec2(d.x, 0.0)).rgb - texture2D(_MainTex, uv - vec2(d.x, 0.0)).rgb, kLuminance);
  mediump float gy = dot(texture2D(_MainTex, uv + vec2(0.0, d.y)).rgb - texture2D(_MainTex, uv - vec2(0.0, d.y)).rgb, kLuminance);
  mediump float edge = clamp((abs(gx) + abs(gy) - _ModeOneA) * _ModeOneC, 0.0, 1.0);
  gl_FragColor = vec4(c.rgb * mix(1.0, _ModeOneB, edge), c.a);
}
#endif
" }
      }
    }
  }
}

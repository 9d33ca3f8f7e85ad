// Height fog: each pixel's world position rebuilt from the camera's depth along its corner's ray. 0 fogs by
// the distance past the start (1 / _StartDistance.x), thinning above _Y.x over 1 / _Y.y, at _GlobalDensity;
// 1 by distance alone; 2 by height alone.
Shader "Hidden/Height Fog" {
  Properties {
    _MainTex ("MainTex", 2D) = "white" {}
  }
  SubShader {
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_CameraDepthTexture] 2D "!!GLES
varying highp vec2 uv;
varying highp vec3 ray;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _FrustumCornersWS;
void main() {
  int row = int(_glesVertex.z + 0.5);
  ray = vec3(_FrustumCornersWS[0][row], _FrustumCornersWS[1][row], _FrustumCornersWS[2][row]);
  gl_Position = glstate_matrix_mvp * vec4(_glesVertex.xy, 0.0, 1.0);
  uv = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _CameraWS;
uniform highp vec4 _StartDistance;
uniform highp vec4 _Y;
uniform highp float _GlobalDensity;
uniform mediump vec4 _FogColor;
// The pixel's world position and its distance past the start, from the depth along the corner ray.
highp float Depth01() { return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, uv).r + _ZBufferParams.y); }
highp float PastStart(highp float depth) { return max(0.0, depth * length(ray) - 1.0 / _StartDistance.x); }
highp float Above(highp float depth) { return max(0.0, (_CameraWS.y + depth * ray.y - _Y.x) * _Y.y); }
mediump vec4 Fog(highp float amount) {
  mediump vec4 c = texture2D(_MainTex, uv);
  return vec4(mix(c.rgb, _FogColor.rgb, clamp(amount, 0.0, 1.0)), c.a);
}
void main() {
  highp float d = Depth01();
  gl_FragColor = Fog(1.0 - exp(-_GlobalDensity * PastStart(d) * exp(-Above(d))));
}
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_CameraDepthTexture] 2D "!!GLES3
varying highp vec2 uv;
varying highp vec3 ray;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _FrustumCornersWS;
void main() {
  int row = int(_glesVertex.z + 0.5);
  ray = vec3(_FrustumCornersWS[0][row], _FrustumCornersWS[1][row], _FrustumCornersWS[2][row]);
  gl_Position = glstate_matrix_mvp * vec4(_glesVertex.xy, 0.0, 1.0);
  uv = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _CameraWS;
uniform highp vec4 _StartDistance;
uniform highp vec4 _Y;
uniform highp float _GlobalDensity;
uniform mediump vec4 _FogColor;
// The pixel's world position and its distance past the start, from the depth along the corner ray.
highp float Depth01() { return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, uv).r + _ZBufferParams.y); }
highp float PastStart(highp float depth) { return max(0.0, depth * length(ray) - 1.0 / _StartDistance.x); }
highp float Above(highp float depth) { return max(0.0, (_CameraWS.y + depth * ray.y - _Y.x) * _Y.y); }
mediump vec4 Fog(highp float amount) {
  mediump vec4 c = texture2D(_MainTex, uv);
  return vec4(mix(c.rgb, _FogColor.rgb, clamp(amount, 0.0, 1.0)), c.a);
}
void main() {
  highp float d = Depth01();
  gl_FragColor = Fog(1.0 - exp(-_GlobalDensity * PastStart(d) * exp(-Above(d))));
}
#endif
" }
      }
    }
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_CameraDepthTexture] 2D "!!GLES
varying highp vec2 uv;
varying highp vec3 ray;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _FrustumCornersWS;
void main() {
  int row = int(_glesVertex.z + 0.5);
  ray = vec3(_FrustumCornersWS[0][row], _FrustumCornersWS[1][row], _FrustumCornersWS[2][row]);
  gl_Position = glstate_matrix_mvp * vec4(_glesVertex.xy, 0.0, 1.0);
  uv = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _CameraWS;
uniform highp vec4 _StartDistance;
uniform highp vec4 _Y;
uniform highp float _GlobalDensity;
uniform mediump vec4 _FogColor;
// The pixel's world position and its distance past the start, from the depth along the corner ray.
highp float Depth01() { return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, uv).r + _ZBufferParams.y); }
highp float PastStart(highp float depth) { return max(0.0, depth * length(ray) - 1.0 / _StartDistance.x); }
highp float Above(highp float depth) { return max(0.0, (_CameraWS.y + depth * ray.y - _Y.x) * _Y.y); }
mediump vec4 Fog(highp float amount) {
  mediump vec4 c = texture2D(_MainTex, uv);
  return vec4(mix(c.rgb, _FogColor.rgb, clamp(amount, 0.0, 1.0)), c.a);
}
void main() { gl_FragColor = Fog(1.0 - exp(-_GlobalDensity * PastStart(Depth01()))); }
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_CameraDepthTexture] 2D "!!GLES3
varying highp vec2 uv;
varying highp vec3 ray;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _FrustumCornersWS;
void main() {
  int row = int(_glesVertex.z + 0.5);
  ray = vec3(_FrustumCornersWS[0][row], _FrustumCornersWS[1][row], _FrustumCornersWS[2][row]);
  gl_Position = glstate_matrix_mvp * vec4(_glesVertex.xy, 0.0, 1.0);
  uv = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _CameraWS;
uniform highp vec4 _StartDistance;
uniform highp vec4 _Y;
uniform highp float _GlobalDensity;
uniform mediump vec4 _FogColor;
// The pixel's world position and its distance past the start, from the depth along the corner ray.
highp float Depth01() { return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, uv).r + _ZBufferParams.y); }
highp float PastStart(highp float depth) { return max(0.0, depth * length(ray) - 1.0 / _StartDistance.x); }
highp float Above(highp float depth) { return max(0.0, (_CameraWS.y + depth * ray.y - _Y.x) * _Y.y); }
mediump vec4 Fog(highp float amount) {
  mediump vec4 c = texture2D(_MainTex, uv);
  return vec4(mix(c.rgb, _FogColor.rgb, clamp(amount, 0.0, 1.0)), c.a);
}
void main() { gl_FragColor = Fog(1.0 - exp(-_GlobalDensity * PastStart(Depth01()))); }
#endif
" }
      }
    }
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_CameraDepthTexture] 2D "!!GLES
varying highp vec2 uv;
varying highp vec3 ray;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _FrustumCornersWS;
void main() {
  int row = int(_glesVertex.z + 0.5);
  ray = vec3(_FrustumCornersWS[0][row], _FrustumCornersWS[1][row], _FrustumCornersWS[2][row]);
  gl_Position = glstate_matrix_mvp * vec4(_glesVertex.xy, 0.0, 1.0);
  uv = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _CameraWS;
uniform highp vec4 _StartDistance;
uniform highp vec4 _Y;
uniform highp float _GlobalDensity;
uniform mediump vec4 _FogColor;
// The pixel's world position and its distance past the start, from the depth along the corner ray.
highp float Depth01() { return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, uv).r + _ZBufferParams.y); }
highp float PastStart(highp float depth) { return max(0.0, depth * length(ray) - 1.0 / _StartDistance.x); }
highp float Above(highp float depth) { return max(0.0, (_CameraWS.y + depth * ray.y - _Y.x) * _Y.y); }
mediump vec4 Fog(highp float amount) {
  mediump vec4 c = texture2D(_MainTex, uv);
  return vec4(mix(c.rgb, _FogColor.rgb, clamp(amount, 0.0, 1.0)), c.a);
}
void main() { gl_FragColor = Fog(exp(-Above(Depth01())) * _GlobalDensity * 100.0); }
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_CameraDepthTexture] 2D "!!GLES3
varying highp vec2 uv;
varying highp vec3 ray;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _FrustumCornersWS;
void main() {
  int row = int(_glesVertex.z + 0.5);
  ray = vec3(_FrustumCornersWS[0][row], _FrustumCornersWS[1][row], _FrustumCornersWS[2][row]);
  gl_Position = glstate_matrix_mvp * vec4(_glesVertex.xy, 0.0, 1.0);
  uv = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _CameraWS;
uniform highp vec4 _StartDistance;
uniform highp vec4 _Y;
uniform highp float _GlobalDensity;
uniform mediump vec4 _FogColor;
// The pixel's world position and its distance past the start, from the depth along the corner ray.
highp float Depth01() { return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, uv).r + _ZBufferParams.y); }
highp float PastStart(highp float depth) { return max(0.0, depth * length(ray) - 1.0 / _StartDistance.x); }
highp float Above(highp float depth) { return max(0.0, (_CameraWS.y + depth * ray.y - _Y.x) * _Y.y); }
mediump vec4 Fog(highp float amount) {
  mediump vec4 c = texture2D(_MainTex, uv);
  return vec4(mix(c.rgb, _FogColor.rgb, clamp(amount, 0.0, 1.0)), c.a);
}
void main() { gl_FragColor = Fog(exp(-Above(Depth01())) * _GlobalDensity * 100.0); }
#endif
" }
      }
    }
  }
}

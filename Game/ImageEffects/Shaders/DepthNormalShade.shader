// The depth-normal shade: 0, 1 and 2 sample 4, 8 and 16 taps around each pixel into the shading term, 3
// blurs _SSAO along _TexelOffsetScale, 4 multiplies the image by _SSAO.
Shader "Hidden/Depth Normal Shade" {
  Properties {
    _MainTex ("MainTex", 2D) = "white" {}
    _RandomTexture ("RandomTexture", 2D) = "black" {}
    _SSAO ("SSAO", 2D) = "black" {}
  }
  SubShader {
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_RandomTexture] 2D SetTexture [_SSAO] 2D SetTexture [_CameraDepthNormalsTexture] 2D "!!GLES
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
uniform highp sampler2D _CameraDepthNormalsTexture;
uniform sampler2D _RandomTexture;
uniform sampler2D _SSAO;
uniform highp vec4 _FarCorner;
uniform highp vec4 _NoiseScale;
uniform highp vec4 _Params;
uniform highp vec4 _TexelOffsetScale;
// Depth and normals packed as the camera's depth-normals texture keeps them: normal in rg, depth in ba.
highp vec3 DepthNormalAt(highp vec2 at) {
  highp vec4 e = texture2D(_CameraDepthNormalsTexture, at);
  return vec3(e.rg, dot(e.ba, vec2(1.0, 1.0 / 255.0)));
}
// The shading term from taps _Params.x of the far corner's reach around the pixel: nearer neighbours
// (beyond _Params.y) shade it, fading with distance by _Params.z, scaled by _Params.w.
mediump vec4 Shade(int taps) {
  highp vec3 c = DepthNormalAt(uv);
  highp vec2 turn = texture2D(_RandomTexture, uv * _NoiseScale.xy).rg * 2.0 - 1.0;
  highp float closed = 0.0;
  for (int i = 0; i < 16; i++) {
    if (i >= taps) break;
    highp float a = float(i) * 6.2831853 / float(taps);
    highp vec2 d = reflect(vec2(cos(a), sin(a)), normalize(turn + vec2(0.001))) * _Params.x / max(c.z * _FarCorner.z, 1.0);
    highp float dz = c.z - DepthNormalAt(uv + d).z;
    closed += step(_Params.y, dz) * clamp(1.0 - dz * _Params.z * 10.0, 0.0, 1.0);
  }
  return vec4(1.0 - clamp(closed / float(taps) * _Params.w, 0.0, 1.0));
}
void main() { gl_FragColor = Shade(4); }
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_RandomTexture] 2D SetTexture [_SSAO] 2D SetTexture [_CameraDepthNormalsTexture] 2D "!!GLES3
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
uniform highp sampler2D _CameraDepthNormalsTexture;
uniform sampler2D _RandomTexture;
uniform sampler2D _SSAO;
uniform highp vec4 _FarCorner;
uniform highp vec4 _NoiseScale;
uniform highp vec4 _Params;
uniform highp vec4 _TexelOffsetScale;
// Depth and normals packed as the camera's depth-normals texture keeps them: normal in rg, depth in ba.
highp vec3 DepthNormalAt(highp vec2 at) {
  highp vec4 e = texture2D(_CameraDepthNormalsTexture, at);
  return vec3(e.rg, dot(e.ba, vec2(1.0, 1.0 / 255.0)));
}
// The shading term from taps _Params.x of the far corner's reach around the pixel: nearer neighbours
// (beyond _Params.y) shade it, fading with distance by _Params.z, scaled by _Params.w.
mediump vec4 Shade(int taps) {
  highp vec3 c = DepthNormalAt(uv);
  highp vec2 turn = texture2D(_RandomTexture, uv * _NoiseScale.xy).rg * 2.0 - 1.0;
  highp float closed = 0.0;
  for (int i = 0; i < 16; i++) {
    if (i >= taps) break;
    highp float a = float(i) * 6.2831853 / float(taps);
    highp vec2 d = reflect(vec2(cos(a), sin(a)), normalize(turn + vec2(0.001))) * _Params.x / max(c.z * _FarCorner.z, 1.0);
    highp float dz = c.z - DepthNormalAt(uv + d).z;
    closed += step(_Params.y, dz) * clamp(1.0 - dz * _Params.z * 10.0, 0.0, 1.0);
  }
  return vec4(1.0 - clamp(closed / float(taps) * _Params.w, 0.0, 1.0));
}
void main() { gl_FragColor = Shade(4); }
#endif
" }
      }
    }
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_RandomTexture] 2D SetTexture [_SSAO] 2D SetTexture [_CameraDepthNormalsTexture] 2D "!!GLES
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
uniform highp sampler2D _CameraDepthNormalsTexture;
uniform sampler2D _RandomTexture;
uniform sampler2D _SSAO;
uniform highp vec4 _FarCorner;
uniform highp vec4 _NoiseScale;
uniform highp vec4 _Params;
uniform highp vec4 _TexelOffsetScale;
// Depth and normals packed as the camera's depth-normals texture keeps them: normal in rg, depth in ba.
highp vec3 DepthNormalAt(highp vec2 at) {
  highp vec4 e = texture2D(_CameraDepthNormalsTexture, at);
  return vec3(e.rg, dot(e.ba, vec2(1.0, 1.0 / 255.0)));
}
// The shading term from taps _Params.x of the far corner's reach around the pixel: nearer neighbours
// (beyond _Params.y) shade it, fading with distance by _Params.z, scaled by _Params.w.
mediump vec4 Shade(int taps) {
  highp vec3 c = DepthNormalAt(uv);
  highp vec2 turn = texture2D(_RandomTexture, uv * _NoiseScale.xy).rg * 2.0 - 1.0;
  highp float closed = 0.0;
  for (int i = 0; i < 16; i++) {
    if (i >= taps) break;
    highp float a = float(i) * 6.2831853 / float(taps);
    highp vec2 d = reflect(vec2(cos(a), sin(a)), normalize(turn + vec2(0.001))) * _Params.x / max(c.z * _FarCorner.z, 1.0);
    highp float dz = c.z - DepthNormalAt(uv + d).z;
    closed += step(_Params.y, dz) * clamp(1.0 - dz * _Params.z * 10.0, 0.0, 1.0);
  }
  return vec4(1.0 - clamp(closed / float(taps) * _Params.w, 0.0, 1.0));
}
void main() { gl_FragColor = Shade(8); }
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_RandomTexture] 2D SetTexture [_SSAO] 2D SetTexture [_CameraDepthNormalsTexture] 2D "!!GLES3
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
uniform highp sampler2D _CameraDepthNormalsTexture;
uniform sampler2D _RandomTexture;
uniform sampler2D _SSAO;
uniform highp vec4 _FarCorner;
uniform highp vec4 _NoiseScale;
uniform highp vec4 _Params;
uniform highp vec4 _TexelOffsetScale;
// Depth and normals packed as the camera's depth-normals texture keeps them: normal in rg, depth in ba.
highp vec3 DepthNormalAt(highp vec2 at) {
  highp vec4 e = texture2D(_CameraDepthNormalsTexture, at);
  return vec3(e.rg, dot(e.ba, vec2(1.0, 1.0 / 255.0)));
}
// The shading term from taps _Params.x of the far corner's reach around the pixel: nearer neighbours
// (beyond _Params.y) shade it, fading with distance by _Params.z, scaled by _Params.w.
mediump vec4 Shade(int taps) {
  highp vec3 c = DepthNormalAt(uv);
  highp vec2 turn = texture2D(_RandomTexture, uv * _NoiseScale.xy).rg * 2.0 - 1.0;
  highp float closed = 0.0;
  for (int i = 0; i < 16; i++) {
    if (i >= taps) break;
    highp float a = float(i) * 6.2831853 / float(taps);
    highp vec2 d = reflect(vec2(cos(a), sin(a)), normalize(turn + vec2(0.001))) * _Params.x / max(c.z * _FarCorner.z, 1.0);
    highp float dz = c.z - DepthNormalAt(uv + d).z;
    closed += step(_Params.y, dz) * clamp(1.0 - dz * _Params.z * 10.0, 0.0, 1.0);
  }
  return vec4(1.0 - clamp(closed / float(taps) * _Params.w, 0.0, 1.0));
}
void main() { gl_FragColor = Shade(8); }
#endif
" }
      }
    }
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_RandomTexture] 2D SetTexture [_SSAO] 2D SetTexture [_CameraDepthNormalsTexture] 2D "!!GLES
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
uniform highp sampler2D _CameraDepthNormalsTexture;
uniform sampler2D _RandomTexture;
uniform sampler2D _SSAO;
uniform highp vec4 _FarCorner;
uniform highp vec4 _NoiseScale;
uniform highp vec4 _Params;
uniform highp vec4 _TexelOffsetScale;
// Depth and normals packed as the camera's depth-normals texture keeps them: normal in rg, depth in ba.
highp vec3 DepthNormalAt(highp vec2 at) {
  highp vec4 e = texture2D(_CameraDepthNormalsTexture, at);
  return vec3(e.rg, dot(e.ba, vec2(1.0, 1.0 / 255.0)));
}
// The shading term from taps _Params.x of the far corner's reach around the pixel: nearer neighbours
// (beyond _Params.y) shade it, fading with distance by _Params.z, scaled by _Params.w.
mediump vec4 Shade(int taps) {
  highp vec3 c = DepthNormalAt(uv);
  highp vec2 turn = texture2D(_RandomTexture, uv * _NoiseScale.xy).rg * 2.0 - 1.0;
  highp float closed = 0.0;
  for (int i = 0; i < 16; i++) {
    if (i >= taps) break;
    highp float a = float(i) * 6.2831853 / float(taps);
    highp vec2 d = reflect(vec2(cos(a), sin(a)), normalize(turn + vec2(0.001))) * _Params.x / max(c.z * _FarCorner.z, 1.0);
    highp float dz = c.z - DepthNormalAt(uv + d).z;
    closed += step(_Params.y, dz) * clamp(1.0 - dz * _Params.z * 10.0, 0.0, 1.0);
  }
  return vec4(1.0 - clamp(closed / float(taps) * _Params.w, 0.0, 1.0));
}
void main() { gl_FragColor = Shade(16); }
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_RandomTexture] 2D SetTexture [_SSAO] 2D SetTexture [_CameraDepthNormalsTexture] 2D "!!GLES3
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
uniform highp sampler2D _CameraDepthNormalsTexture;
uniform sampler2D _RandomTexture;
uniform sampler2D _SSAO;
uniform highp vec4 _FarCorner;
uniform highp vec4 _NoiseScale;
uniform highp vec4 _Params;
uniform highp vec4 _TexelOffsetScale;
// Depth and normals packed as the camera's depth-normals texture keeps them: normal in rg, depth in ba.
highp vec3 DepthNormalAt(highp vec2 at) {
  highp vec4 e = texture2D(_CameraDepthNormalsTexture, at);
  return vec3(e.rg, dot(e.ba, vec2(1.0, 1.0 / 255.0)));
}
// The shading term from taps _Params.x of the far corner's reach around the pixel: nearer neighbours
// (beyond _Params.y) shade it, fading with distance by _Params.z, scaled by _Params.w.
mediump vec4 Shade(int taps) {
  highp vec3 c = DepthNormalAt(uv);
  highp vec2 turn = texture2D(_RandomTexture, uv * _NoiseScale.xy).rg * 2.0 - 1.0;
  highp float closed = 0.0;
  for (int i = 0; i < 16; i++) {
    if (i >= taps) break;
    highp float a = float(i) * 6.2831853 / float(taps);
    highp vec2 d = reflect(vec2(cos(a), sin(a)), normalize(turn + vec2(0.001))) * _Params.x / max(c.z * _FarCorner.z, 1.0);
    highp float dz = c.z - DepthNormalAt(uv + d).z;
    closed += step(_Params.y, dz) * clamp(1.0 - dz * _Params.z * 10.0, 0.0, 1.0);
  }
  return vec4(1.0 - clamp(closed / float(taps) * _Params.w, 0.0, 1.0));
}
void main() { gl_FragColor = Shade(16); }
#endif
" }
      }
    }
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_RandomTexture] 2D SetTexture [_SSAO] 2D SetTexture [_CameraDepthNormalsTexture] 2D "!!GLES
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
uniform highp sampler2D _CameraDepthNormalsTexture;
uniform sampler2D _RandomTexture;
uniform sampler2D _SSAO;
uniform highp vec4 _FarCorner;
uniform highp vec4 _NoiseScale;
uniform highp vec4 _Params;
uniform highp vec4 _TexelOffsetScale;
// Depth and normals packed as the camera's depth-normals texture keeps them: normal in rg, depth in ba.
highp vec3 DepthNormalAt(highp vec2 at) {
  highp vec4 e = texture2D(_CameraDepthNormalsTexture, at);
  return vec3(e.rg, dot(e.ba, vec2(1.0, 1.0 / 255.0)));
}
// The shading term from taps _Params.x of the far corner's reach around the pixel: nearer neighbours
// (beyond _Params.y) shade it, fading with distance by _Params.z, scaled by _Params.w.
mediump vec4 Shade(int taps) {
  highp vec3 c = DepthNormalAt(uv);
  highp vec2 turn = texture2D(_RandomTexture, uv * _NoiseScale.xy).rg * 2.0 - 1.0;
  highp float closed = 0.0;
  for (int i = 0; i < 16; i++) {
    if (i >= taps) break;
    highp float a = float(i) * 6.2831853 / float(taps);
    highp vec2 d = reflect(vec2(cos(a), sin(a)), normalize(turn + vec2(0.001))) * _Params.x / max(c.z * _FarCorner.z, 1.0);
    highp float dz = c.z - DepthNormalAt(uv + d).z;
    closed += step(_Params.y, dz) * clamp(1.0 - dz * _Params.z * 10.0, 0.0, 1.0);
  }
  return vec4(1.0 - clamp(closed / float(taps) * _Params.w, 0.0, 1.0));
}
void main() {
  highp vec2 o = _TexelOffsetScale.xy;
  gl_FragColor = texture2D(_SSAO, uv) * 0.4 + (texture2D(_SSAO, uv + o) + texture2D(_SSAO, uv - o)) * 0.2 +
                 (texture2D(_SSAO, uv + o * 2.0) + texture2D(_SSAO, uv - o * 2.0)) * 0.1;
}
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_RandomTexture] 2D SetTexture [_SSAO] 2D SetTexture [_CameraDepthNormalsTexture] 2D "!!GLES3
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
uniform highp sampler2D _CameraDepthNormalsTexture;
uniform sampler2D _RandomTexture;
uniform sampler2D _SSAO;
uniform highp vec4 _FarCorner;
uniform highp vec4 _NoiseScale;
uniform highp vec4 _Params;
uniform highp vec4 _TexelOffsetScale;
// Depth and normals packed as the camera's depth-normals texture keeps them: normal in rg, depth in ba.
highp vec3 DepthNormalAt(highp vec2 at) {
  highp vec4 e = texture2D(_CameraDepthNormalsTexture, at);
  return vec3(e.rg, dot(e.ba, vec2(1.0, 1.0 / 255.0)));
}
// The shading term from taps _Params.x of the far corner's reach around the pixel: nearer neighbours
// (beyond _Params.y) shade it, fading with distance by _Params.z, scaled by _Params.w.
mediump vec4 Shade(int taps) {
  highp vec3 c = DepthNormalAt(uv);
  highp vec2 turn = texture2D(_RandomTexture, uv * _NoiseScale.xy).rg * 2.0 - 1.0;
  highp float closed = 0.0;
  for (int i = 0; i < 16; i++) {
    if (i >= taps) break;
    highp float a = float(i) * 6.2831853 / float(taps);
    highp vec2 d = reflect(vec2(cos(a), sin(a)), normalize(turn + vec2(0.001))) * _Params.x / max(c.z * _FarCorner.z, 1.0);
    highp float dz = c.z - DepthNormalAt(uv + d).z;
    closed += step(_Params.y, dz) * clamp(1.0 - dz * _Params.z * 10.0, 0.0, 1.0);
  }
  return vec4(1.0 - clamp(closed / float(taps) * _Params.w, 0.0, 1.0));
}
void main() {
  highp vec2 o = _TexelOffsetScale.xy;
  gl_FragColor = texture2D(_SSAO, uv) * 0.4 + (texture2D(_SSAO, uv + o) + texture2D(_SSAO, uv - o)) * 0.2 +
                 (texture2D(_SSAO, uv + o * 2.0) + texture2D(_SSAO, uv - o * 2.0)) * 0.1;
}
#endif
" }
      }
    }
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_RandomTexture] 2D SetTexture [_SSAO] 2D SetTexture [_CameraDepthNormalsTexture] 2D "!!GLES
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
uniform highp sampler2D _CameraDepthNormalsTexture;
uniform sampler2D _RandomTexture;
uniform sampler2D _SSAO;
uniform highp vec4 _FarCorner;
uniform highp vec4 _NoiseScale;
uniform highp vec4 _Params;
uniform highp vec4 _TexelOffsetScale;
// Depth and normals packed as the camera's depth-normals texture keeps them: normal in rg, depth in ba.
highp vec3 DepthNormalAt(highp vec2 at) {
  highp vec4 e = texture2D(_CameraDepthNormalsTexture, at);
  return vec3(e.rg, dot(e.ba, vec2(1.0, 1.0 / 255.0)));
}
// The shading term from taps _Params.x of the far corner's reach around the pixel: nearer neighbours
// (beyond _Params.y) shade it, fading with distance by _Params.z, scaled by _Params.w.
mediump vec4 Shade(int taps) {
  highp vec3 c = DepthNormalAt(uv);
  highp vec2 turn = texture2D(_RandomTexture, uv * _NoiseScale.xy).rg * 2.0 - 1.0;
  highp float closed = 0.0;
  for (int i = 0; i < 16; i++) {
    if (i >= taps) break;
    highp float a = float(i) * 6.2831853 / float(taps);
    highp vec2 d = reflect(vec2(cos(a), sin(a)), normalize(turn + vec2(0.001))) * _Params.x / max(c.z * _FarCorner.z, 1.0);
    highp float dz = c.z - DepthNormalAt(uv + d).z;
    closed += step(_Params.y, dz) * clamp(1.0 - dz * _Params.z * 10.0, 0.0, 1.0);
  }
  return vec4(1.0 - clamp(closed / float(taps) * _Params.w, 0.0, 1.0));
}
void main() { mediump vec4 c = texture2D(_MainTex, uv); gl_FragColor = vec4(c.rgb * texture2D(_SSAO, uv).r, c.a); }
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_RandomTexture] 2D SetTexture [_SSAO] 2D SetTexture [_CameraDepthNormalsTexture] 2D "!!GLES3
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
uniform highp sampler2D _CameraDepthNormalsTexture;
uniform sampler2D _RandomTexture;
uniform sampler2D _SSAO;
uniform highp vec4 _FarCorner;
uniform highp vec4 _NoiseScale;
uniform highp vec4 _Params;
uniform highp vec4 _TexelOffsetScale;
// Depth and normals packed as the camera's depth-normals texture keeps them: normal in rg, depth in ba.
highp vec3 DepthNormalAt(highp vec2 at) {
  highp vec4 e = texture2D(_CameraDepthNormalsTexture, at);
  return vec3(e.rg, dot(e.ba, vec2(1.0, 1.0 / 255.0)));
}
// The shading term from taps _Params.x of the far corner's reach around the pixel: nearer neighbours
// (beyond _Params.y) shade it, fading with distance by _Params.z, scaled by _Params.w.
mediump vec4 Shade(int taps) {
  highp vec3 c = DepthNormalAt(uv);
  highp vec2 turn = texture2D(_RandomTexture, uv * _NoiseScale.xy).rg * 2.0 - 1.0;
  highp float closed = 0.0;
  for (int i = 0; i < 16; i++) {
    if (i >= taps) break;
    highp float a = float(i) * 6.2831853 / float(taps);
    highp vec2 d = reflect(vec2(cos(a), sin(a)), normalize(turn + vec2(0.001))) * _Params.x / max(c.z * _FarCorner.z, 1.0);
    highp float dz = c.z - DepthNormalAt(uv + d).z;
    closed += step(_Params.y, dz) * clamp(1.0 - dz * _Params.z * 10.0, 0.0, 1.0);
  }
  return vec4(1.0 - clamp(closed / float(taps) * _Params.w, 0.0, 1.0));
}
void main() { mediump vec4 c = texture2D(_MainTex, uv); gl_FragColor = vec4(c.rgb * texture2D(_SSAO, uv).r, c.a); }
#endif
" }
      }
    }
  }
}

// Edge outlines. 0 compares depth and normals across the diagonals, 1 with the four neighbours, 2 the
// depth across the diagonals, 3 with the four neighbours, 4 the brightness against _Threshold; each draws
// the edges dark over the image faded by _BgFade towards _BgColor.
Shader "Hidden/Depth Edge" {
  Properties {
    _MainTex ("MainTex", 2D) = "white" {}
  }
  SubShader {
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_CameraDepthTexture] 2D SetTexture [_CameraDepthNormalsTexture] 2D "!!GLES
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
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2D _CameraDepthNormalsTexture;
uniform highp vec4 _Sensitivity;
uniform mediump float _BgFade;
uniform highp float _SampleDistance;
uniform mediump vec4 _BgColor;
uniform mediump float _Exponent;
uniform mediump float _Threshold;
const lowp vec3 kLuminance = vec3(0.22, 0.707, 0.071);
// The image faded towards the background colour, darkened where the edge response (0..1) is.
mediump vec4 Outline(highp float edge) {
  mediump vec4 c = mix(texture2D(_MainTex, uv), _BgColor, _BgFade);
  return c * (1.0 - pow(clamp(edge, 0.0, 1.0), _Exponent));
}
highp vec2 Tap(highp float x, highp float y) { return uv + vec2(x, y) * _MainTex_TexelSize.xy * _SampleDistance; }
highp float DepthAt(highp vec2 at) { return texture2D(_CameraDepthTexture, at).r; }
// Depth and normals packed as the camera's depth-normals texture keeps them: normal in rg, depth in ba.
highp vec3 DepthNormalAt(highp vec2 at) {
  highp vec4 e = texture2D(_CameraDepthNormalsTexture, at);
  return vec3(e.rg, dot(e.ba, vec2(1.0, 1.0 / 255.0)));
}
highp float DepthNormalEdge(highp vec3 a, highp vec3 b) {
  return step(0.1, length(a.xy - b.xy) * _Sensitivity.y) + step(0.01, abs(a.z - b.z) * _Sensitivity.x);
}
void main() {
  gl_FragColor = Outline(DepthNormalEdge(DepthNormalAt(Tap(1.0, 1.0)), DepthNormalAt(Tap(-1.0, -1.0))) +
                         DepthNormalEdge(DepthNormalAt(Tap(-1.0, 1.0)), DepthNormalAt(Tap(1.0, -1.0))));
}
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_CameraDepthTexture] 2D SetTexture [_CameraDepthNormalsTexture] 2D "!!GLES3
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
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2D _CameraDepthNormalsTexture;
uniform highp vec4 _Sensitivity;
uniform mediump float _BgFade;
uniform highp float _SampleDistance;
uniform mediump vec4 _BgColor;
uniform mediump float _Exponent;
uniform mediump float _Threshold;
const lowp vec3 kLuminance = vec3(0.22, 0.707, 0.071);
// The image faded towards the background colour, darkened where the edge response (0..1) is.
mediump vec4 Outline(highp float edge) {
  mediump vec4 c = mix(texture2D(_MainTex, uv), _BgColor, _BgFade);
  return c * (1.0 - pow(clamp(edge, 0.0, 1.0), _Exponent));
}
highp vec2 Tap(highp float x, highp float y) { return uv + vec2(x, y) * _MainTex_TexelSize.xy * _SampleDistance; }
highp float DepthAt(highp vec2 at) { return texture2D(_CameraDepthTexture, at).r; }
// Depth and normals packed as the camera's depth-normals texture keeps them: normal in rg, depth in ba.
highp vec3 DepthNormalAt(highp vec2 at) {
  highp vec4 e = texture2D(_CameraDepthNormalsTexture, at);
  return vec3(e.rg, dot(e.ba, vec2(1.0, 1.0 / 255.0)));
}
highp float DepthNormalEdge(highp vec3 a, highp vec3 b) {
  return step(0.1, length(a.xy - b.xy) * _Sensitivity.y) + step(0.01, abs(a.z - b.z) * _Sensitivity.x);
}
void main() {
  gl_FragColor = Outline(DepthNormalEdge(DepthNormalAt(Tap(1.0, 1.0)), DepthNormalAt(Tap(-1.0, -1.0))) +
                         DepthNormalEdge(DepthNormalAt(Tap(-1.0, 1.0)), DepthNormalAt(Tap(1.0, -1.0))));
}
#endif
" }
      }
    }
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_CameraDepthTexture] 2D SetTexture [_CameraDepthNormalsTexture] 2D "!!GLES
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
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2D _CameraDepthNormalsTexture;
uniform highp vec4 _Sensitivity;
uniform mediump float _BgFade;
uniform highp float _SampleDistance;
uniform mediump vec4 _BgColor;
uniform mediump float _Exponent;
uniform mediump float _Threshold;
const lowp vec3 kLuminance = vec3(0.22, 0.707, 0.071);
// The image faded towards the background colour, darkened where the edge response (0..1) is.
mediump vec4 Outline(highp float edge) {
  mediump vec4 c = mix(texture2D(_MainTex, uv), _BgColor, _BgFade);
  return c * (1.0 - pow(clamp(edge, 0.0, 1.0), _Exponent));
}
highp vec2 Tap(highp float x, highp float y) { return uv + vec2(x, y) * _MainTex_TexelSize.xy * _SampleDistance; }
highp float DepthAt(highp vec2 at) { return texture2D(_CameraDepthTexture, at).r; }
// Depth and normals packed as the camera's depth-normals texture keeps them: normal in rg, depth in ba.
highp vec3 DepthNormalAt(highp vec2 at) {
  highp vec4 e = texture2D(_CameraDepthNormalsTexture, at);
  return vec3(e.rg, dot(e.ba, vec2(1.0, 1.0 / 255.0)));
}
highp float DepthNormalEdge(highp vec3 a, highp vec3 b) {
  return step(0.1, length(a.xy - b.xy) * _Sensitivity.y) + step(0.01, abs(a.z - b.z) * _Sensitivity.x);
}
void main() {
  highp vec3 c = DepthNormalAt(uv);
  gl_FragColor = Outline(DepthNormalEdge(c, DepthNormalAt(Tap(1.0, 0.0))) + DepthNormalEdge(c, DepthNormalAt(Tap(-1.0, 0.0))) +
                         DepthNormalEdge(c, DepthNormalAt(Tap(0.0, 1.0))) + DepthNormalEdge(c, DepthNormalAt(Tap(0.0, -1.0))));
}
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_CameraDepthTexture] 2D SetTexture [_CameraDepthNormalsTexture] 2D "!!GLES3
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
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2D _CameraDepthNormalsTexture;
uniform highp vec4 _Sensitivity;
uniform mediump float _BgFade;
uniform highp float _SampleDistance;
uniform mediump vec4 _BgColor;
uniform mediump float _Exponent;
uniform mediump float _Threshold;
const lowp vec3 kLuminance = vec3(0.22, 0.707, 0.071);
// The image faded towards the background colour, darkened where the edge response (0..1) is.
mediump vec4 Outline(highp float edge) {
  mediump vec4 c = mix(texture2D(_MainTex, uv), _BgColor, _BgFade);
  return c * (1.0 - pow(clamp(edge, 0.0, 1.0), _Exponent));
}
highp vec2 Tap(highp float x, highp float y) { return uv + vec2(x, y) * _MainTex_TexelSize.xy * _SampleDistance; }
highp float DepthAt(highp vec2 at) { return texture2D(_CameraDepthTexture, at).r; }
// Depth and normals packed as the camera's depth-normals texture keeps them: normal in rg, depth in ba.
highp vec3 DepthNormalAt(highp vec2 at) {
  highp vec4 e = texture2D(_CameraDepthNormalsTexture, at);
  return vec3(e.rg, dot(e.ba, vec2(1.0, 1.0 / 255.0)));
}
highp float DepthNormalEdge(highp vec3 a, highp vec3 b) {
  return step(0.1, length(a.xy - b.xy) * _Sensitivity.y) + step(0.01, abs(a.z - b.z) * _Sensitivity.x);
}
void main() {
  highp vec3 c = DepthNormalAt(uv);
  gl_FragColor = Outline(DepthNormalEdge(c, DepthNormalAt(Tap(1.0, 0.0))) + DepthNormalEdge(c, DepthNormalAt(Tap(-1.0, 0.0))) +
                         DepthNormalEdge(c, DepthNormalAt(Tap(0.0, 1.0))) + DepthNormalEdge(c, DepthNormalAt(Tap(0.0, -1.0))));
}
#endif
" }
      }
    }
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_CameraDepthTexture] 2D SetTexture [_CameraDepthNormalsTexture] 2D "!!GLES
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
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2D _CameraDepthNormalsTexture;
uniform highp vec4 _Sensitivity;
uniform mediump float _BgFade;
uniform highp float _SampleDistance;
uniform mediump vec4 _BgColor;
uniform mediump float _Exponent;
uniform mediump float _Threshold;
const lowp vec3 kLuminance = vec3(0.22, 0.707, 0.071);
// The image faded towards the background colour, darkened where the edge response (0..1) is.
mediump vec4 Outline(highp float edge) {
  mediump vec4 c = mix(texture2D(_MainTex, uv), _BgColor, _BgFade);
  return c * (1.0 - pow(clamp(edge, 0.0, 1.0), _Exponent));
}
highp vec2 Tap(highp float x, highp float y) { return uv + vec2(x, y) * _MainTex_TexelSize.xy * _SampleDistance; }
highp float DepthAt(highp vec2 at) { return texture2D(_CameraDepthTexture, at).r; }
// Depth and normals packed as the camera's depth-normals texture keeps them: normal in rg, depth in ba.
highp vec3 DepthNormalAt(highp vec2 at) {
  highp vec4 e = texture2D(_CameraDepthNormalsTexture, at);
  return vec3(e.rg, dot(e.ba, vec2(1.0, 1.0 / 255.0)));
}
highp float DepthNormalEdge(highp vec3 a, highp vec3 b) {
  return step(0.1, length(a.xy - b.xy) * _Sensitivity.y) + step(0.01, abs(a.z - b.z) * _Sensitivity.x);
}
void main() {
  highp float d = abs(DepthAt(Tap(1.0, 1.0)) - DepthAt(Tap(-1.0, -1.0))) + abs(DepthAt(Tap(-1.0, 1.0)) - DepthAt(Tap(1.0, -1.0)));
  gl_FragColor = Outline(d * _Sensitivity.x * 100.0);
}
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_CameraDepthTexture] 2D SetTexture [_CameraDepthNormalsTexture] 2D "!!GLES3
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
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2D _CameraDepthNormalsTexture;
uniform highp vec4 _Sensitivity;
uniform mediump float _BgFade;
uniform highp float _SampleDistance;
uniform mediump vec4 _BgColor;
uniform mediump float _Exponent;
uniform mediump float _Threshold;
const lowp vec3 kLuminance = vec3(0.22, 0.707, 0.071);
// The image faded towards the background colour, darkened where the edge response (0..1) is.
mediump vec4 Outline(highp float edge) {
  mediump vec4 c = mix(texture2D(_MainTex, uv), _BgColor, _BgFade);
  return c * (1.0 - pow(clamp(edge, 0.0, 1.0), _Exponent));
}
highp vec2 Tap(highp float x, highp float y) { return uv + vec2(x, y) * _MainTex_TexelSize.xy * _SampleDistance; }
highp float DepthAt(highp vec2 at) { return texture2D(_CameraDepthTexture, at).r; }
// Depth and normals packed as the camera's depth-normals texture keeps them: normal in rg, depth in ba.
highp vec3 DepthNormalAt(highp vec2 at) {
  highp vec4 e = texture2D(_CameraDepthNormalsTexture, at);
  return vec3(e.rg, dot(e.ba, vec2(1.0, 1.0 / 255.0)));
}
highp float DepthNormalEdge(highp vec3 a, highp vec3 b) {
  return step(0.1, length(a.xy - b.xy) * _Sensitivity.y) + step(0.01, abs(a.z - b.z) * _Sensitivity.x);
}
void main() {
  highp float d = abs(DepthAt(Tap(1.0, 1.0)) - DepthAt(Tap(-1.0, -1.0))) + abs(DepthAt(Tap(-1.0, 1.0)) - DepthAt(Tap(1.0, -1.0)));
  gl_FragColor = Outline(d * _Sensitivity.x * 100.0);
}
#endif
" }
      }
    }
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_CameraDepthTexture] 2D SetTexture [_CameraDepthNormalsTexture] 2D "!!GLES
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
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2D _CameraDepthNormalsTexture;
uniform highp vec4 _Sensitivity;
uniform mediump float _BgFade;
uniform highp float _SampleDistance;
uniform mediump vec4 _BgColor;
uniform mediump float _Exponent;
uniform mediump float _Threshold;
const lowp vec3 kLuminance = vec3(0.22, 0.707, 0.071);
// The image faded towards the background colour, darkened where the edge response (0..1) is.
mediump vec4 Outline(highp float edge) {
  mediump vec4 c = mix(texture2D(_MainTex, uv), _BgColor, _BgFade);
  return c * (1.0 - pow(clamp(edge, 0.0, 1.0), _Exponent));
}
highp vec2 Tap(highp float x, highp float y) { return uv + vec2(x, y) * _MainTex_TexelSize.xy * _SampleDistance; }
highp float DepthAt(highp vec2 at) { return texture2D(_CameraDepthTexture, at).r; }
// Depth and normals packed as the camera's depth-normals texture keeps them: normal in rg, depth in ba.
highp vec3 DepthNormalAt(highp vec2 at) {
  highp vec4 e = texture2D(_CameraDepthNormalsTexture, at);
  return vec3(e.rg, dot(e.ba, vec2(1.0, 1.0 / 255.0)));
}
highp float DepthNormalEdge(highp vec3 a, highp vec3 b) {
  return step(0.1, length(a.xy - b.xy) * _Sensitivity.y) + step(0.01, abs(a.z - b.z) * _Sensitivity.x);
}
void main() {
  highp float c = DepthAt(uv);
  highp float d = abs(c - DepthAt(Tap(1.0, 0.0))) + abs(c - DepthAt(Tap(-1.0, 0.0))) + abs(c - DepthAt(Tap(0.0, 1.0))) +
                  abs(c - DepthAt(Tap(0.0, -1.0)));
  gl_FragColor = Outline(d * _Sensitivity.x * 100.0);
}
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_CameraDepthTexture] 2D SetTexture [_CameraDepthNormalsTexture] 2D "!!GLES3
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
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2D _CameraDepthNormalsTexture;
uniform highp vec4 _Sensitivity;
uniform mediump float _BgFade;
uniform highp float _SampleDistance;
uniform mediump vec4 _BgColor;
uniform mediump float _Exponent;
uniform mediump float _Threshold;
const lowp vec3 kLuminance = vec3(0.22, 0.707, 0.071);
// The image faded towards the background colour, darkened where the edge response (0..1) is.
mediump vec4 Outline(highp float edge) {
  mediump vec4 c = mix(texture2D(_MainTex, uv), _BgColor, _BgFade);
  return c * (1.0 - pow(clamp(edge, 0.0, 1.0), _Exponent));
}
highp vec2 Tap(highp float x, highp float y) { return uv + vec2(x, y) * _MainTex_TexelSize.xy * _SampleDistance; }
highp float DepthAt(highp vec2 at) { return texture2D(_CameraDepthTexture, at).r; }
// Depth and normals packed as the camera's depth-normals texture keeps them: normal in rg, depth in ba.
highp vec3 DepthNormalAt(highp vec2 at) {
  highp vec4 e = texture2D(_CameraDepthNormalsTexture, at);
  return vec3(e.rg, dot(e.ba, vec2(1.0, 1.0 / 255.0)));
}
highp float DepthNormalEdge(highp vec3 a, highp vec3 b) {
  return step(0.1, length(a.xy - b.xy) * _Sensitivity.y) + step(0.01, abs(a.z - b.z) * _Sensitivity.x);
}
void main() {
  highp float c = DepthAt(uv);
  highp float d = abs(c - DepthAt(Tap(1.0, 0.0))) + abs(c - DepthAt(Tap(-1.0, 0.0))) + abs(c - DepthAt(Tap(0.0, 1.0))) +
                  abs(c - DepthAt(Tap(0.0, -1.0)));
  gl_FragColor = Outline(d * _Sensitivity.x * 100.0);
}
#endif
" }
      }
    }
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_CameraDepthTexture] 2D SetTexture [_CameraDepthNormalsTexture] 2D "!!GLES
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
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2D _CameraDepthNormalsTexture;
uniform highp vec4 _Sensitivity;
uniform mediump float _BgFade;
uniform highp float _SampleDistance;
uniform mediump vec4 _BgColor;
uniform mediump float _Exponent;
uniform mediump float _Threshold;
const lowp vec3 kLuminance = vec3(0.22, 0.707, 0.071);
// The image faded towards the background colour, darkened where the edge response (0..1) is.
mediump vec4 Outline(highp float edge) {
  mediump vec4 c = mix(texture2D(_MainTex, uv), _BgColor, _BgFade);
  return c * (1.0 - pow(clamp(edge, 0.0, 1.0), _Exponent));
}
highp vec2 Tap(highp float x, highp float y) { return uv + vec2(x, y) * _MainTex_TexelSize.xy * _SampleDistance; }
highp float DepthAt(highp vec2 at) { return texture2D(_CameraDepthTexture, at).r; }
// Depth and normals packed as the camera's depth-normals texture keeps them: normal in rg, depth in ba.
highp vec3 DepthNormalAt(highp vec2 at) {
  highp vec4 e = texture2D(_CameraDepthNormalsTexture, at);
  return vec3(e.rg, dot(e.ba, vec2(1.0, 1.0 / 255.0)));
}
highp float DepthNormalEdge(highp vec3 a, highp vec3 b) {
  return step(0.1, length(a.xy - b.xy) * _Sensitivity.y) + step(0.01, abs(a.z - b.z) * _Sensitivity.x);
}
void main() {
  mediump float c = dot(texture2D(_MainTex, uv).rgb, kLuminance);
  mediump float d = abs(c - dot(texture2D(_MainTex, Tap(1.0, 0.0)).rgb, kLuminance)) +
                    abs(c - dot(texture2D(_MainTex, Tap(0.0, 1.0)).rgb, kLuminance));
  gl_FragColor = Outline(step(_Threshold, d));
}
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_CameraDepthTexture] 2D SetTexture [_CameraDepthNormalsTexture] 2D "!!GLES3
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
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2D _CameraDepthNormalsTexture;
uniform highp vec4 _Sensitivity;
uniform mediump float _BgFade;
uniform highp float _SampleDistance;
uniform mediump vec4 _BgColor;
uniform mediump float _Exponent;
uniform mediump float _Threshold;
const lowp vec3 kLuminance = vec3(0.22, 0.707, 0.071);
// The image faded towards the background colour, darkened where the edge response (0..1) is.
mediump vec4 Outline(highp float edge) {
  mediump vec4 c = mix(texture2D(_MainTex, uv), _BgColor, _BgFade);
  return c * (1.0 - pow(clamp(edge, 0.0, 1.0), _Exponent));
}
highp vec2 Tap(highp float x, highp float y) { return uv + vec2(x, y) * _MainTex_TexelSize.xy * _SampleDistance; }
highp float DepthAt(highp vec2 at) { return texture2D(_CameraDepthTexture, at).r; }
// Depth and normals packed as the camera's depth-normals texture keeps them: normal in rg, depth in ba.
highp vec3 DepthNormalAt(highp vec2 at) {
  highp vec4 e = texture2D(_CameraDepthNormalsTexture, at);
  return vec3(e.rg, dot(e.ba, vec2(1.0, 1.0 / 255.0)));
}
highp float DepthNormalEdge(highp vec3 a, highp vec3 b) {
  return step(0.1, length(a.xy - b.xy) * _Sensitivity.y) + step(0.01, abs(a.z - b.z) * _Sensitivity.x);
}
void main() {
  mediump float c = dot(texture2D(_MainTex, uv).rgb, kLuminance);
  mediump float d = abs(c - dot(texture2D(_MainTex, Tap(1.0, 0.0)).rgb, kLuminance)) +
                    abs(c - dot(texture2D(_MainTex, Tap(0.0, 1.0)).rgb, kLuminance));
  gl_FragColor = Outline(step(_Threshold, d));
}
#endif
" }
      }
    }
  }
}

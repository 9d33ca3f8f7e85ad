// Film grain for compute-class devices: as the plain grain, 64 noise texels across a cell, moved on by
// _FrameCount. 0 and 1 draw the grid over the image (per channel, one value), 2 and 3 into the softened
// target, 4 lays that target over the image.
Shader "Hidden/Film Grain Compute" {
  Properties {
    _MainTex ("MainTex", 2D) = "white" {}
    _NoiseTex ("NoiseTex", 2D) = "black" {}
  }
  SubShader {
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_NoiseTex] 2D "!!GLES
varying highp vec2 uv;
varying highp vec2 noiseUv;
varying highp vec2 cellUv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
attribute highp vec4 _glesMultiTexCoord1;
uniform highp mat4 glstate_matrix_mvp;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  uv = _glesVertex.xy;
  noiseUv = _glesMultiTexCoord0.xy;
  cellUv = _glesMultiTexCoord1.xy;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _NoiseTex;
uniform highp vec4 _NoiseTex_TexelSize;
uniform mediump vec4 _NoisePerChannel;
uniform mediump vec4 _NoiseTilingPerChannel;
uniform mediump vec4 _MidGrey;
uniform mediump vec4 _NoiseAmount;
const lowp vec3 kLuminance = vec3(0.22, 0.707, 0.071);
uniform highp float _FrameCount;
mediump float Weight(mediump vec3 c) {
  mediump float l = dot(c, kLuminance);
  mediump float dark = clamp(1.0 + (l - _MidGrey.x) * _MidGrey.z, 0.0, 1.0) * step(l, _MidGrey.x);
  mediump float bright = clamp((l - _MidGrey.x) * _MidGrey.y, 0.0, 1.0);
  return _NoiseAmount.x + _NoiseAmount.y * dark + _NoiseAmount.z * bright;
}
void main() {
  mediump vec4 c = texture2D(_MainTex, uv);
  gl_FragColor = vec4(c.rgb + (texture2D(_NoiseTex, noiseUv + cellUv * _NoiseTex_TexelSize.xy * 64.0 + vec2(fract(_FrameCount * 0.618), 0.0)).rgb - 0.5) * _NoisePerChannel.rgb * Weight(c.rgb), c.a);
}
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_NoiseTex] 2D "!!GLES3
varying highp vec2 uv;
varying highp vec2 noiseUv;
varying highp vec2 cellUv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
attribute highp vec4 _glesMultiTexCoord1;
uniform highp mat4 glstate_matrix_mvp;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  uv = _glesVertex.xy;
  noiseUv = _glesMultiTexCoord0.xy;
  cellUv = _glesMultiTexCoord1.xy;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _NoiseTex;
uniform highp vec4 _NoiseTex_TexelSize;
uniform mediump vec4 _NoisePerChannel;
uniform mediump vec4 _NoiseTilingPerChannel;
uniform mediump vec4 _MidGrey;
uniform mediump vec4 _NoiseAmount;
const lowp vec3 kLuminance = vec3(0.22, 0.707, 0.071);
uniform highp float _FrameCount;
mediump float Weight(mediump vec3 c) {
  mediump float l = dot(c, kLuminance);
  mediump float dark = clamp(1.0 + (l - _MidGrey.x) * _MidGrey.z, 0.0, 1.0) * step(l, _MidGrey.x);
  mediump float bright = clamp((l - _MidGrey.x) * _MidGrey.y, 0.0, 1.0);
  return _NoiseAmount.x + _NoiseAmount.y * dark + _NoiseAmount.z * bright;
}
void main() {
  mediump vec4 c = texture2D(_MainTex, uv);
  gl_FragColor = vec4(c.rgb + (texture2D(_NoiseTex, noiseUv + cellUv * _NoiseTex_TexelSize.xy * 64.0 + vec2(fract(_FrameCount * 0.618), 0.0)).rgb - 0.5) * _NoisePerChannel.rgb * Weight(c.rgb), c.a);
}
#endif
" }
      }
    }
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_NoiseTex] 2D "!!GLES
varying highp vec2 uv;
varying highp vec2 noiseUv;
varying highp vec2 cellUv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
attribute highp vec4 _glesMultiTexCoord1;
uniform highp mat4 glstate_matrix_mvp;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  uv = _glesVertex.xy;
  noiseUv = _glesMultiTexCoord0.xy;
  cellUv = _glesMultiTexCoord1.xy;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _NoiseTex;
uniform highp vec4 _NoiseTex_TexelSize;
uniform mediump vec4 _NoisePerChannel;
uniform mediump vec4 _NoiseTilingPerChannel;
uniform mediump vec4 _MidGrey;
uniform mediump vec4 _NoiseAmount;
const lowp vec3 kLuminance = vec3(0.22, 0.707, 0.071);
uniform highp float _FrameCount;
mediump float Weight(mediump vec3 c) {
  mediump float l = dot(c, kLuminance);
  mediump float dark = clamp(1.0 + (l - _MidGrey.x) * _MidGrey.z, 0.0, 1.0) * step(l, _MidGrey.x);
  mediump float bright = clamp((l - _MidGrey.x) * _MidGrey.y, 0.0, 1.0);
  return _NoiseAmount.x + _NoiseAmount.y * dark + _NoiseAmount.z * bright;
}
void main() {
  mediump vec4 c = texture2D(_MainTex, uv);
  gl_FragColor = vec4(c.rgb + vec3(texture2D(_NoiseTex, noiseUv + cellUv * _NoiseTex_TexelSize.xy * 64.0 + vec2(fract(_FrameCount * 0.618), 0.0)).r - 0.5) * Weight(c.rgb), c.a);
}
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_NoiseTex] 2D "!!GLES3
varying highp vec2 uv;
varying highp vec2 noiseUv;
varying highp vec2 cellUv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
attribute highp vec4 _glesMultiTexCoord1;
uniform highp mat4 glstate_matrix_mvp;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  uv = _glesVertex.xy;
  noiseUv = _glesMultiTexCoord0.xy;
  cellUv = _glesMultiTexCoord1.xy;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _NoiseTex;
uniform highp vec4 _NoiseTex_TexelSize;
uniform mediump vec4 _NoisePerChannel;
uniform mediump vec4 _NoiseTilingPerChannel;
uniform mediump vec4 _MidGrey;
uniform mediump vec4 _NoiseAmount;
const lowp vec3 kLuminance = vec3(0.22, 0.707, 0.071);
uniform highp float _FrameCount;
mediump float Weight(mediump vec3 c) {
  mediump float l = dot(c, kLuminance);
  mediump float dark = clamp(1.0 + (l - _MidGrey.x) * _MidGrey.z, 0.0, 1.0) * step(l, _MidGrey.x);
  mediump float bright = clamp((l - _MidGrey.x) * _MidGrey.y, 0.0, 1.0);
  return _NoiseAmount.x + _NoiseAmount.y * dark + _NoiseAmount.z * bright;
}
void main() {
  mediump vec4 c = texture2D(_MainTex, uv);
  gl_FragColor = vec4(c.rgb + vec3(texture2D(_NoiseTex, noiseUv + cellUv * _NoiseTex_TexelSize.xy * 64.0 + vec2(fract(_FrameCount * 0.618), 0.0)).r - 0.5) * Weight(c.rgb), c.a);
}
#endif
" }
      }
    }
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_NoiseTex] 2D "!!GLES
varying highp vec2 uv;
varying highp vec2 noiseUv;
varying highp vec2 cellUv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
attribute highp vec4 _glesMultiTexCoord1;
uniform highp mat4 glstate_matrix_mvp;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  uv = _glesVertex.xy;
  noiseUv = _glesMultiTexCoord0.xy;
  cellUv = _glesMultiTexCoord1.xy;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _NoiseTex;
uniform highp vec4 _NoiseTex_TexelSize;
uniform mediump vec4 _NoisePerChannel;
uniform mediump vec4 _NoiseTilingPerChannel;
uniform mediump vec4 _MidGrey;
uniform mediump vec4 _NoiseAmount;
const lowp vec3 kLuminance = vec3(0.22, 0.707, 0.071);
uniform highp float _FrameCount;
void main() { gl_FragColor = vec4(texture2D(_NoiseTex, noiseUv + cellUv * _NoiseTex_TexelSize.xy * 64.0 + vec2(fract(_FrameCount * 0.618), 0.0)).rgb * _NoisePerChannel.rgb + (1.0 - _NoisePerChannel.rgb) * 0.5, 1.0); }
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_NoiseTex] 2D "!!GLES3
varying highp vec2 uv;
varying highp vec2 noiseUv;
varying highp vec2 cellUv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
attribute highp vec4 _glesMultiTexCoord1;
uniform highp mat4 glstate_matrix_mvp;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  uv = _glesVertex.xy;
  noiseUv = _glesMultiTexCoord0.xy;
  cellUv = _glesMultiTexCoord1.xy;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _NoiseTex;
uniform highp vec4 _NoiseTex_TexelSize;
uniform mediump vec4 _NoisePerChannel;
uniform mediump vec4 _NoiseTilingPerChannel;
uniform mediump vec4 _MidGrey;
uniform mediump vec4 _NoiseAmount;
const lowp vec3 kLuminance = vec3(0.22, 0.707, 0.071);
uniform highp float _FrameCount;
void main() { gl_FragColor = vec4(texture2D(_NoiseTex, noiseUv + cellUv * _NoiseTex_TexelSize.xy * 64.0 + vec2(fract(_FrameCount * 0.618), 0.0)).rgb * _NoisePerChannel.rgb + (1.0 - _NoisePerChannel.rgb) * 0.5, 1.0); }
#endif
" }
      }
    }
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_NoiseTex] 2D "!!GLES
varying highp vec2 uv;
varying highp vec2 noiseUv;
varying highp vec2 cellUv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
attribute highp vec4 _glesMultiTexCoord1;
uniform highp mat4 glstate_matrix_mvp;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  uv = _glesVertex.xy;
  noiseUv = _glesMultiTexCoord0.xy;
  cellUv = _glesMultiTexCoord1.xy;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _NoiseTex;
uniform highp vec4 _NoiseTex_TexelSize;
uniform mediump vec4 _NoisePerChannel;
uniform mediump vec4 _NoiseTilingPerChannel;
uniform mediump vec4 _MidGrey;
uniform mediump vec4 _NoiseAmount;
const lowp vec3 kLuminance = vec3(0.22, 0.707, 0.071);
uniform highp float _FrameCount;
void main() { gl_FragColor = vec4(vec3(texture2D(_NoiseTex, noiseUv + cellUv * _NoiseTex_TexelSize.xy * 64.0 + vec2(fract(_FrameCount * 0.618), 0.0)).r), 1.0); }
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_NoiseTex] 2D "!!GLES3
varying highp vec2 uv;
varying highp vec2 noiseUv;
varying highp vec2 cellUv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
attribute highp vec4 _glesMultiTexCoord1;
uniform highp mat4 glstate_matrix_mvp;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  uv = _glesVertex.xy;
  noiseUv = _glesMultiTexCoord0.xy;
  cellUv = _glesMultiTexCoord1.xy;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _NoiseTex;
uniform highp vec4 _NoiseTex_TexelSize;
uniform mediump vec4 _NoisePerChannel;
uniform mediump vec4 _NoiseTilingPerChannel;
uniform mediump vec4 _MidGrey;
uniform mediump vec4 _NoiseAmount;
const lowp vec3 kLuminance = vec3(0.22, 0.707, 0.071);
uniform highp float _FrameCount;
void main() { gl_FragColor = vec4(vec3(texture2D(_NoiseTex, noiseUv + cellUv * _NoiseTex_TexelSize.xy * 64.0 + vec2(fract(_FrameCount * 0.618), 0.0)).r), 1.0); }
#endif
" }
      }
    }
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_NoiseTex] 2D "!!GLES
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _NoiseTex;
uniform highp vec4 _NoiseTex_TexelSize;
uniform mediump vec4 _NoisePerChannel;
uniform mediump vec4 _NoiseTilingPerChannel;
uniform mediump vec4 _MidGrey;
uniform mediump vec4 _NoiseAmount;
const lowp vec3 kLuminance = vec3(0.22, 0.707, 0.071);
uniform highp float _FrameCount;
mediump float Weight(mediump vec3 c) {
  mediump float l = dot(c, kLuminance);
  mediump float dark = clamp(1.0 + (l - _MidGrey.x) * _MidGrey.z, 0.0, 1.0) * step(l, _MidGrey.x);
  mediump float bright = clamp((l - _MidGrey.x) * _MidGrey.y, 0.0, 1.0);
  return _NoiseAmount.x + _NoiseAmount.y * dark + _NoiseAmount.z * bright;
}
void main() {
  mediump vec4 c = texture2D(_MainTex, uv);
  gl_FragColor = vec4(c.rgb + (texture2D(_NoiseTex, uv).rgb - 0.5) * Weight(c.rgb), c.a);
}
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_NoiseTex] 2D "!!GLES3
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _NoiseTex;
uniform highp vec4 _NoiseTex_TexelSize;
uniform mediump vec4 _NoisePerChannel;
uniform mediump vec4 _NoiseTilingPerChannel;
uniform mediump vec4 _MidGrey;
uniform mediump vec4 _NoiseAmount;
const lowp vec3 kLuminance = vec3(0.22, 0.707, 0.071);
uniform highp float _FrameCount;
mediump float Weight(mediump vec3 c) {
  mediump float l = dot(c, kLuminance);
  mediump float dark = clamp(1.0 + (l - _MidGrey.x) * _MidGrey.z, 0.0, 1.0) * step(l, _MidGrey.x);
  mediump float bright = clamp((l - _MidGrey.x) * _MidGrey.y, 0.0, 1.0);
  return _NoiseAmount.x + _NoiseAmount.y * dark + _NoiseAmount.z * bright;
}
void main() {
  mediump vec4 c = texture2D(_MainTex, uv);
  gl_FragColor = vec4(c.rgb + (texture2D(_NoiseTex, uv).rgb - 0.5) * Weight(c.rgb), c.a);
}
#endif
" }
      }
    }
  }
}

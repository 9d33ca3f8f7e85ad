// Film grain. 0 draws the grid of noise cells over the image (_MainTex at the cell's screen place, the
// cell's noise from its random texel on, tiled per channel, centred on grey, weighted by tone and
// _NoiseAmount), 1 lays the softened grain of _NoiseTex over the image, 2 draws the grid's grain alone
// into the softened target.
Shader "Hidden/Film Grain" {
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
mediump float Weight(mediump vec3 c) {
  mediump float l = dot(c, kLuminance);
  mediump float dark = clamp(1.0 + (l - _MidGrey.x) * _MidGrey.z, 0.0, 1.0) * step(l, _MidGrey.x);
  mediump float bright = clamp((l - _MidGrey.x) * _MidGrey.y, 0.0, 1.0);
  return _NoiseAmount.x + _NoiseAmount.y * dark + _NoiseAmount.z * bright;
}
mediump vec3 Noise() {
  highp vec2 t = cellUv * _NoiseTex_TexelSize.xy;
  return vec3(texture2D(_NoiseTex, noiseUv + t * _NoiseTilingPerChannel.x).r,
              texture2D(_NoiseTex, noiseUv + t * _NoiseTilingPerChannel.y).g,
              texture2D(_NoiseTex, noiseUv + t * _NoiseTilingPerChannel.z).b);
}
void main() {
  mediump vec4 c = texture2D(_MainTex, uv);
  mediump vec3 n = (Noise() - 0.5) * _NoisePerChannel.rgb;
  gl_FragColor = vec4(c.rgb + n * Weight(c.rgb), c.a);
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
mediump float Weight(mediump vec3 c) {
  mediump float l = dot(c, kLuminance);
  mediump float dark = clamp(1.0 + (l - _MidGrey.x) * _MidGrey.z, 0.0, 1.0) * step(l, _MidGrey.x);
  mediump float bright = clamp((l - _MidGrey.x) * _MidGrey.y, 0.0, 1.0);
  return _NoiseAmount.x + _NoiseAmount.y * dark + _NoiseAmount.z * bright;
}
mediump vec3 Noise() {
  highp vec2 t = cellUv * _NoiseTex_TexelSize.xy;
  return vec3(texture2D(_NoiseTex, noiseUv + t * _NoiseTilingPerChannel.x).r,
              texture2D(_NoiseTex, noiseUv + t * _NoiseTilingPerChannel.y).g,
              texture2D(_NoiseTex, noiseUv + t * _NoiseTilingPerChannel.z).b);
}
void main() {
  mediump vec4 c = texture2D(_MainTex, uv);
  mediump vec3 n = (Noise() - 0.5) * _NoisePerChannel.rgb;
  gl_FragColor = vec4(c.rgb + n * Weight(c.rgb), c.a);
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
mediump float Weight(mediump vec3 c) {
  mediump float l = dot(c, kLuminance);
  mediump float dark = clamp(1.0 + (l - _MidGrey.x) * _MidGrey.z, 0.0, 1.0) * step(l, _MidGrey.x);
  mediump float bright = clamp((l - _MidGrey.x) * _MidGrey.y, 0.0, 1.0);
  return _NoiseAmount.x + _NoiseAmount.y * dark + _NoiseAmount.z * bright;
}
void main() {
  mediump vec4 c = texture2D(_MainTex, uv);
  mediump vec3 n = texture2D(_NoiseTex, uv).rgb - 0.5;
  gl_FragColor = vec4(c.rgb + n * Weight(c.rgb), c.a);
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
mediump float Weight(mediump vec3 c) {
  mediump float l = dot(c, kLuminance);
  mediump float dark = clamp(1.0 + (l - _MidGrey.x) * _MidGrey.z, 0.0, 1.0) * step(l, _MidGrey.x);
  mediump float bright = clamp((l - _MidGrey.x) * _MidGrey.y, 0.0, 1.0);
  return _NoiseAmount.x + _NoiseAmount.y * dark + _NoiseAmount.z * bright;
}
void main() {
  mediump vec4 c = texture2D(_MainTex, uv);
  mediump vec3 n = texture2D(_NoiseTex, uv).rgb - 0.5;
  gl_FragColor = vec4(c.rgb + n * Weight(c.rgb), c.a);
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
mediump vec3 Noise() {
  highp vec2 t = cellUv * _NoiseTex_TexelSize.xy;
  return vec3(texture2D(_NoiseTex, noiseUv + t * _NoiseTilingPerChannel.x).r,
              texture2D(_NoiseTex, noiseUv + t * _NoiseTilingPerChannel.y).g,
              texture2D(_NoiseTex, noiseUv + t * _NoiseTilingPerChannel.z).b);
}
void main() {
  gl_FragColor = vec4(Noise() * _NoisePerChannel.rgb + (1.0 - _NoisePerChannel.rgb) * 0.5, 1.0);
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
mediump vec3 Noise() {
  highp vec2 t = cellUv * _NoiseTex_TexelSize.xy;
  return vec3(texture2D(_NoiseTex, noiseUv + t * _NoiseTilingPerChannel.x).r,
              texture2D(_NoiseTex, noiseUv + t * _NoiseTilingPerChannel.y).g,
              texture2D(_NoiseTex, noiseUv + t * _NoiseTilingPerChannel.z).b);
}
void main() {
  gl_FragColor = vec4(Noise() * _NoisePerChannel.rgb + (1.0 - _NoisePerChannel.rgb) * 0.5, 1.0);
}
#endif
" }
      }
    }
  }
}

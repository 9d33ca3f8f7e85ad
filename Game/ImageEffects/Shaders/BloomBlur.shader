// The bloom's blur and streaks. 0 copies, 1 stretches the streaks along _Offsets by _StretchWidth, 2 keeps what
// is above _Threshold.x scaled by _Threshold.y, 3 desaturates by _Saturation and tints by _TintColor, 4 blurs
// along _Offsets with seven taps.
Shader "Hidden/Bloom Blur" {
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
uniform highp vec4 _Offsets;
uniform highp vec4 _Threshold;
uniform mediump vec4 _TintColor;
uniform mediump float _Saturation;
uniform highp float _StretchWidth;
const lowp vec3 kLuminance = vec3(0.22, 0.707, 0.071);
void main() {
  highp vec2 o = _Offsets.xy;
  mediump vec4 c = texture2D(_MainTex, uv);
  for (int i = 1; i < 4; i++) {
    highp float s = float(i) * _StretchWidth * 0.25;
    c = max(c, (texture2D(_MainTex, uv + o * s) + texture2D(_MainTex, uv - o * s)) * (0.5 - float(i) * 0.1));
  }
  gl_FragColor = c;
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
uniform highp vec4 _Offsets;
uniform highp vec4 _Threshold;
uniform mediump vec4 _TintColor;
uniform mediump float _Saturation;
uniform highp float _StretchWidth;
const lowp vec3 kLuminance = vec3(0.22, 0.707, 0.071);
void main() {
  highp vec2 o = _Offsets.xy;
  mediump vec4 c = texture2D(_MainTex, uv);
  for (int i = 1; i < 4; i++) {
    highp float s = float(i) * _StretchWidth * 0.25;
    c = max(c, (texture2D(_MainTex, uv + o * s) + texture2D(_MainTex, uv - o * s)) * (0.5 - float(i) * 0.1));
  }
  gl_FragColor = c;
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
uniform highp vec4 _Offsets;
uniform highp vec4 _Threshold;
uniform mediump vec4 _TintColor;
uniform mediump float _Saturation;
uniform highp float _StretchWidth;
const lowp vec3 kLuminance = vec3(0.22, 0.707, 0.071);
void main() {
  mediump vec4 c = texture2D(_MainTex, uv);
  gl_FragColor = clamp((c - _Threshold.x) * _Threshold.y, 0.0, 1.0);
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
uniform highp vec4 _Offsets;
uniform highp vec4 _Threshold;
uniform mediump vec4 _TintColor;
uniform mediump float _Saturation;
uniform highp float _StretchWidth;
const lowp vec3 kLuminance = vec3(0.22, 0.707, 0.071);
void main() {
  mediump vec4 c = texture2D(_MainTex, uv);
  gl_FragColor = clamp((c - _Threshold.x) * _Threshold.y, 0.0, 1.0);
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
uniform highp vec4 _Offsets;
uniform highp vec4 _Threshold;
uniform mediump vec4 _TintColor;
uniform mediump float _Saturation;
uniform highp float _StretchWidth;
const lowp vec3 kLuminance = vec3(0.22, 0.707, 0.071);
void main() {
  mediump vec4 c = texture2D(_MainTex, uv);
  mediump float l = dot(c.rgb, kLuminance);
  gl_FragColor = vec4(mix(vec3(l), c.rgb, _Saturation), c.a) * _TintColor;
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
uniform highp vec4 _Offsets;
uniform highp vec4 _Threshold;
uniform mediump vec4 _TintColor;
uniform mediump float _Saturation;
uniform highp float _StretchWidth;
const lowp vec3 kLuminance = vec3(0.22, 0.707, 0.071);
void main() {
  mediump vec4 c = texture2D(_MainTex, uv);
  mediump float l = dot(c.rgb, kLuminance);
  gl_FragColor = vec4(mix(vec3(l), c.rgb, _Saturation), c.a) * _TintColor;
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
uniform highp vec4 _Offsets;
void main() {
  highp vec2 o = _Offsets.xy;
  gl_FragColor = texture2D(_MainTex, uv) * 0.3 + (texture2D(_MainTex, uv + o) + texture2D(_MainTex, uv - o)) * 0.2 +
                 (texture2D(_MainTex, uv + o * 2.0) + texture2D(_MainTex, uv - o * 2.0)) * 0.1 +
                 (texture2D(_MainTex, uv + o * 3.0) + texture2D(_MainTex, uv - o * 3.0)) * 0.05;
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
uniform highp vec4 _Offsets;
void main() {
  highp vec2 o = _Offsets.xy;
  gl_FragColor = texture2D(_MainTex, uv) * 0.3 + (texture2D(_MainTex, uv + o) + texture2D(_MainTex, uv - o)) * 0.2 +
                 (texture2D(_MainTex, uv + o * 2.0) + texture2D(_MainTex, uv - o * 2.0)) * 0.1 +
                 (texture2D(_MainTex, uv + o * 3.0) + texture2D(_MainTex, uv - o * 3.0)) * 0.05;
}
#endif
" }
      }
    }
  }
}

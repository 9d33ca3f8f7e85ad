// The quick glow: 0 adds _Bloom times _Parameter.w over the image, 1 keeps what is above _Parameter.z in four
// taps, 2 and 3 blur down and across _Parameter.x texels apart, 4 and 5 with seven taps.
Shader "Hidden/Quick Glow" {
  Properties {
    _MainTex ("MainTex", 2D) = "white" {}
    _Bloom ("Bloom", 2D) = "black" {}
  }
  SubShader {
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_Bloom] 2D "!!GLES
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
uniform highp vec4 _Parameter;
uniform sampler2D _Bloom;
void main() { gl_FragColor = texture2D(_MainTex, uv) + texture2D(_Bloom, uv) * _Parameter.w; }
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_Bloom] 2D "!!GLES3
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
uniform highp vec4 _Parameter;
uniform sampler2D _Bloom;
void main() { gl_FragColor = texture2D(_MainTex, uv) + texture2D(_Bloom, uv) * _Parameter.w; }
#endif
" }
      }
    }
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_Bloom] 2D "!!GLES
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
uniform highp vec4 _Parameter;
void main() {
  highp vec2 d = _MainTex_TexelSize.xy * 0.5;
  gl_FragColor = max(vec4(0.0), (texture2D(_MainTex, uv + d) + texture2D(_MainTex, uv - d) + texture2D(_MainTex, uv + vec2(d.x, -d.y)) +
                  texture2D(_MainTex, uv + vec2(-d.x, d.y))) * 0.25 - _Parameter.z);
}
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_Bloom] 2D "!!GLES3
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
uniform highp vec4 _Parameter;
void main() {
  highp vec2 d = _MainTex_TexelSize.xy * 0.5;
  gl_FragColor = max(vec4(0.0), (texture2D(_MainTex, uv + d) + texture2D(_MainTex, uv - d) + texture2D(_MainTex, uv + vec2(d.x, -d.y)) +
                  texture2D(_MainTex, uv + vec2(-d.x, d.y))) * 0.25 - _Parameter.z);
}
#endif
" }
      }
    }
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_Bloom] 2D "!!GLES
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
uniform highp vec4 _Parameter;
void main() {
  highp vec2 o = vec2(0.0, 1.0) * _MainTex_TexelSize.xy * _Parameter.x;
  gl_FragColor = texture2D(_MainTex, uv) * 0.4 + (texture2D(_MainTex, uv + o) + texture2D(_MainTex, uv - o)) * 0.3;
}
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_Bloom] 2D "!!GLES3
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
uniform highp vec4 _Parameter;
void main() {
  highp vec2 o = vec2(0.0, 1.0) * _MainTex_TexelSize.xy * _Parameter.x;
  gl_FragColor = texture2D(_MainTex, uv) * 0.4 + (texture2D(_MainTex, uv + o) + texture2D(_MainTex, uv - o)) * 0.3;
}
#endif
" }
      }
    }
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_Bloom] 2D "!!GLES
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
uniform highp vec4 _Parameter;
void main() {
  highp vec2 o = vec2(1.0, 0.0) * _MainTex_TexelSize.xy * _Parameter.x;
  gl_FragColor = texture2D(_MainTex, uv) * 0.4 + (texture2D(_MainTex, uv + o) + texture2D(_MainTex, uv - o)) * 0.3;
}
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_Bloom] 2D "!!GLES3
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
uniform highp vec4 _Parameter;
void main() {
  highp vec2 o = vec2(1.0, 0.0) * _MainTex_TexelSize.xy * _Parameter.x;
  gl_FragColor = texture2D(_MainTex, uv) * 0.4 + (texture2D(_MainTex, uv + o) + texture2D(_MainTex, uv - o)) * 0.3;
}
#endif
" }
      }
    }
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_Bloom] 2D "!!GLES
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
uniform highp vec4 _Parameter;
void main() {
  highp vec2 o = vec2(0.0, 1.0) * _MainTex_TexelSize.xy * _Parameter.x * 0.5;
  gl_FragColor = texture2D(_MainTex, uv) * 0.3 + (texture2D(_MainTex, uv + o) + texture2D(_MainTex, uv - o)) * 0.2 +
                 (texture2D(_MainTex, uv + o * 2.0) + texture2D(_MainTex, uv - o * 2.0)) * 0.1 +
                 (texture2D(_MainTex, uv + o * 3.0) + texture2D(_MainTex, uv - o * 3.0)) * 0.05;
}
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_Bloom] 2D "!!GLES3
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
uniform highp vec4 _Parameter;
void main() {
  highp vec2 o = vec2(0.0, 1.0) * _MainTex_TexelSize.xy * _Parameter.x * 0.5;
  gl_FragColor = texture2D(_MainTex, uv) * 0.3 + (texture2D(_MainTex, uv + o) + texture2D(_MainTex, uv - o)) * 0.2 +
                 (texture2D(_MainTex, uv + o * 2.0) + texture2D(_MainTex, uv - o * 2.0)) * 0.1 +
                 (texture2D(_MainTex, uv + o * 3.0) + texture2D(_MainTex, uv - o * 3.0)) * 0.05;
}
#endif
" }
      }
    }
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_Bloom] 2D "!!GLES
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
uniform highp vec4 _Parameter;
void main() {
  highp vec2 o = vec2(1.0, 0.0) * _MainTex_TexelSize.xy * _Parameter.x * 0.5;
  gl_FragColor = texture2D(_MainTex, uv) * 0.3 + (texture2D(_MainTex, uv + o) + texture2D(_MainTex, uv - o)) * 0.2 +
                 (texture2D(_MainTex, uv + o * 2.0) + texture2D(_MainTex, uv - o * 2.0)) * 0.1 +
                 (texture2D(_MainTex, uv + o * 3.0) + texture2D(_MainTex, uv - o * 3.0)) * 0.05;
}
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_Bloom] 2D "!!GLES3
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
uniform highp vec4 _Parameter;
void main() {
  highp vec2 o = vec2(1.0, 0.0) * _MainTex_TexelSize.xy * _Parameter.x * 0.5;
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

// The downsampled blur: 0 shrinks with four taps _Parameter.x texels out, 1 and 2 blur down and across with
// three taps _Parameter.x texels apart, 3 and 4 with seven taps half as far apart.
Shader "Hidden/Downsampled Blur" {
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
uniform highp vec4 _Parameter;
void main() {
  highp vec2 d = _MainTex_TexelSize.xy * _Parameter.x;
  gl_FragColor = (texture2D(_MainTex, uv + d) + texture2D(_MainTex, uv - d) + texture2D(_MainTex, uv + vec2(d.x, -d.y)) +
                  texture2D(_MainTex, uv + vec2(-d.x, d.y))) * 0.25;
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
uniform highp vec4 _Parameter;
void main() {
  highp vec2 d = _MainTex_TexelSize.xy * _Parameter.x;
  gl_FragColor = (texture2D(_MainTex, uv + d) + texture2D(_MainTex, uv - d) + texture2D(_MainTex, uv + vec2(d.x, -d.y)) +
                  texture2D(_MainTex, uv + vec2(-d.x, d.y))) * 0.25;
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
uniform highp vec4 _Parameter;
void main() {
  highp vec2 o = vec2(0.0, 1.0) * _MainTex_TexelSize.xy * _Parameter.x;
  gl_FragColor = texture2D(_MainTex, uv) * 0.4 + (texture2D(_MainTex, uv + o) + texture2D(_MainTex, uv - o)) * 0.3;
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
uniform highp vec4 _Parameter;
void main() {
  highp vec2 o = vec2(1.0, 0.0) * _MainTex_TexelSize.xy * _Parameter.x;
  gl_FragColor = texture2D(_MainTex, uv) * 0.4 + (texture2D(_MainTex, uv + o) + texture2D(_MainTex, uv - o)) * 0.3;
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
uniform highp vec4 _Parameter;
void main() {
  highp vec2 o = vec2(0.0, 1.0) * _MainTex_TexelSize.xy * _Parameter.x * 0.5;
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
uniform highp vec4 _Parameter;
void main() {
  highp vec2 o = vec2(1.0, 0.0) * _MainTex_TexelSize.xy * _Parameter.x * 0.5;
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

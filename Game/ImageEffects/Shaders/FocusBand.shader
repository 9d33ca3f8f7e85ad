// The focus band blur: the image blurred up to _BlurRadius texels outside the focus, band (even passes,
// across the middle) or area (odd passes, round the centre) _BlurArea wide: 0 and 1 with one ring of taps,
// 2 and 3 with two, 4 and 5 with four; 6 mixes the reduced blur _Blurred into the image outside the focus.
Shader "Hidden/Focus Band" {
  Properties {
    _MainTex ("MainTex", 2D) = "white" {}
    _Blurred ("Blurred", 2D) = "black" {}
  }
  SubShader {
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_Blurred] 2D "!!GLES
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
uniform sampler2D _Blurred;
uniform highp float _BlurRadius;
uniform highp float _BlurArea;
// How far out of focus: 0 inside the band (across the middle) or the area (round the centre), 1 at the edge.
highp float Band() { return clamp(abs(uv.y - 0.5) * 2.0 / _BlurArea, 0.0, 1.0); }
highp float Area() { return clamp(length(uv - 0.5) * 2.0 / _BlurArea, 0.0, 1.0); }
mediump vec4 Blur(highp float amount, int taps) {
  highp vec2 r = _MainTex_TexelSize.xy * _BlurRadius * amount;
  mediump vec4 c = texture2D(_MainTex, uv);
  mediump float n = 1.0;
  for (int i = 1; i <= 4; i++) {
    if (i > taps) break;
    highp float f = float(i) / float(taps);
    c += texture2D(_MainTex, uv + r * vec2(f, f)) + texture2D(_MainTex, uv - r * vec2(f, f)) +
         texture2D(_MainTex, uv + r * vec2(f, -f)) + texture2D(_MainTex, uv + r * vec2(-f, f));
    n += 4.0;
  }
  return c / n;
}
void main() { gl_FragColor = Blur(Band(), 1); }
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_Blurred] 2D "!!GLES3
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
uniform sampler2D _Blurred;
uniform highp float _BlurRadius;
uniform highp float _BlurArea;
// How far out of focus: 0 inside the band (across the middle) or the area (round the centre), 1 at the edge.
highp float Band() { return clamp(abs(uv.y - 0.5) * 2.0 / _BlurArea, 0.0, 1.0); }
highp float Area() { return clamp(length(uv - 0.5) * 2.0 / _BlurArea, 0.0, 1.0); }
mediump vec4 Blur(highp float amount, int taps) {
  highp vec2 r = _MainTex_TexelSize.xy * _BlurRadius * amount;
  mediump vec4 c = texture2D(_MainTex, uv);
  mediump float n = 1.0;
  for (int i = 1; i <= 4; i++) {
    if (i > taps) break;
    highp float f = float(i) / float(taps);
    c += texture2D(_MainTex, uv + r * vec2(f, f)) + texture2D(_MainTex, uv - r * vec2(f, f)) +
         texture2D(_MainTex, uv + r * vec2(f, -f)) + texture2D(_MainTex, uv + r * vec2(-f, f));
    n += 4.0;
  }
  return c / n;
}
void main() { gl_FragColor = Blur(Band(), 1); }
#endif
" }
      }
    }
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_Blurred] 2D "!!GLES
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
uniform sampler2D _Blurred;
uniform highp float _BlurRadius;
uniform highp float _BlurArea;
// How far out of focus: 0 inside the band (across the middle) or the area (round the centre), 1 at the edge.
highp float Band() { return clamp(abs(uv.y - 0.5) * 2.0 / _BlurArea, 0.0, 1.0); }
highp float Area() { return clamp(length(uv - 0.5) * 2.0 / _BlurArea, 0.0, 1.0); }
mediump vec4 Blur(highp float amount, int taps) {
  highp vec2 r = _MainTex_TexelSize.xy * _BlurRadius * amount;
  mediump vec4 c = texture2D(_MainTex, uv);
  mediump float n = 1.0;
  for (int i = 1; i <= 4; i++) {
    if (i > taps) break;
    highp float f = float(i) / float(taps);
    c += texture2D(_MainTex, uv + r * vec2(f, f)) + texture2D(_MainTex, uv - r * vec2(f, f)) +
         texture2D(_MainTex, uv + r * vec2(f, -f)) + texture2D(_MainTex, uv + r * vec2(-f, f));
    n += 4.0;
  }
  return c / n;
}
void main() { gl_FragColor = Blur(Area(), 1); }
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_Blurred] 2D "!!GLES3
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
uniform sampler2D _Blurred;
uniform highp float _BlurRadius;
uniform highp float _BlurArea;
// How far out of focus: 0 inside the band (across the middle) or the area (round the centre), 1 at the edge.
highp float Band() { return clamp(abs(uv.y - 0.5) * 2.0 / _BlurArea, 0.0, 1.0); }
highp float Area() { return clamp(length(uv - 0.5) * 2.0 / _BlurArea, 0.0, 1.0); }
mediump vec4 Blur(highp float amount, int taps) {
  highp vec2 r = _MainTex_TexelSize.xy * _BlurRadius * amount;
  mediump vec4 c = texture2D(_MainTex, uv);
  mediump float n = 1.0;
  for (int i = 1; i <= 4; i++) {
    if (i > taps) break;
    highp float f = float(i) / float(taps);
    c += texture2D(_MainTex, uv + r * vec2(f, f)) + texture2D(_MainTex, uv - r * vec2(f, f)) +
         texture2D(_MainTex, uv + r * vec2(f, -f)) + texture2D(_MainTex, uv + r * vec2(-f, f));
    n += 4.0;
  }
  return c / n;
}
void main() { gl_FragColor = Blur(Area(), 1); }
#endif
" }
      }
    }
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_Blurred] 2D "!!GLES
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
uniform sampler2D _Blurred;
uniform highp float _BlurRadius;
uniform highp float _BlurArea;
// How far out of focus: 0 inside the band (across the middle) or the area (round the centre), 1 at the edge.
highp float Band() { return clamp(abs(uv.y - 0.5) * 2.0 / _BlurArea, 0.0, 1.0); }
highp float Area() { return clamp(length(uv - 0.5) * 2.0 / _BlurArea, 0.0, 1.0); }
mediump vec4 Blur(highp float amount, int taps) {
  highp vec2 r = _MainTex_TexelSize.xy * _BlurRadius * amount;
  mediump vec4 c = texture2D(_MainTex, uv);
  mediump float n = 1.0;
  for (int i = 1; i <= 4; i++) {
    if (i > taps) break;
    highp float f = float(i) / float(taps);
    c += texture2D(_MainTex, uv + r * vec2(f, f)) + texture2D(_MainTex, uv - r * vec2(f, f)) +
         texture2D(_MainTex, uv + r * vec2(f, -f)) + texture2D(_MainTex, uv + r * vec2(-f, f));
    n += 4.0;
  }
  return c / n;
}
void main() { gl_FragColor = Blur(Band(), 2); }
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_Blurred] 2D "!!GLES3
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
uniform sampler2D _Blurred;
uniform highp float _BlurRadius;
uniform highp float _BlurArea;
// How far out of focus: 0 inside the band (across the middle) or the area (round the centre), 1 at the edge.
highp float Band() { return clamp(abs(uv.y - 0.5) * 2.0 / _BlurArea, 0.0, 1.0); }
highp float Area() { return clamp(length(uv - 0.5) * 2.0 / _BlurArea, 0.0, 1.0); }
mediump vec4 Blur(highp float amount, int taps) {
  highp vec2 r = _MainTex_TexelSize.xy * _BlurRadius * amount;
  mediump vec4 c = texture2D(_MainTex, uv);
  mediump float n = 1.0;
  for (int i = 1; i <= 4; i++) {
    if (i > taps) break;
    highp float f = float(i) / float(taps);
    c += texture2D(_MainTex, uv + r * vec2(f, f)) + texture2D(_MainTex, uv - r * vec2(f, f)) +
         texture2D(_MainTex, uv + r * vec2(f, -f)) + texture2D(_MainTex, uv + r * vec2(-f, f));
    n += 4.0;
  }
  return c / n;
}
void main() { gl_FragColor = Blur(Band(), 2); }
#endif
" }
      }
    }
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_Blurred] 2D "!!GLES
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
uniform sampler2D _Blurred;
uniform highp float _BlurRadius;
uniform highp float _BlurArea;
// How far out of focus: 0 inside the band (across the middle) or the area (round the centre), 1 at the edge.
highp float Band() { return clamp(abs(uv.y - 0.5) * 2.0 / _BlurArea, 0.0, 1.0); }
highp float Area() { return clamp(length(uv - 0.5) * 2.0 / _BlurArea, 0.0, 1.0); }
mediump vec4 Blur(highp float amount, int taps) {
  highp vec2 r = _MainTex_TexelSize.xy * _BlurRadius * amount;
  mediump vec4 c = texture2D(_MainTex, uv);
  mediump float n = 1.0;
  for (int i = 1; i <= 4; i++) {
    if (i > taps) break;
    highp float f = float(i) / float(taps);
    c += texture2D(_MainTex, uv + r * vec2(f, f)) + texture2D(_MainTex, uv - r * vec2(f, f)) +
         texture2D(_MainTex, uv + r * vec2(f, -f)) + texture2D(_MainTex, uv + r * vec2(-f, f));
    n += 4.0;
  }
  return c / n;
}
void main() { gl_FragColor = Blur(Area(), 2); }
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_Blurred] 2D "!!GLES3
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
uniform sampler2D _Blurred;
uniform highp float _BlurRadius;
uniform highp float _BlurArea;
// How far out of focus: 0 inside the band (across the middle) or the area (round the centre), 1 at the edge.
highp float Band() { return clamp(abs(uv.y - 0.5) * 2.0 / _BlurArea, 0.0, 1.0); }
highp float Area() { return clamp(length(uv - 0.5) * 2.0 / _BlurArea, 0.0, 1.0); }
mediump vec4 Blur(highp float amount, int taps) {
  highp vec2 r = _MainTex_TexelSize.xy * _BlurRadius * amount;
  mediump vec4 c = texture2D(_MainTex, uv);
  mediump float n = 1.0;
  for (int i = 1; i <= 4; i++) {
    if (i > taps) break;
    highp float f = float(i) / float(taps);
    c += texture2D(_MainTex, uv + r * vec2(f, f)) + texture2D(_MainTex, uv - r * vec2(f, f)) +
         texture2D(_MainTex, uv + r * vec2(f, -f)) + texture2D(_MainTex, uv + r * vec2(-f, f));
    n += 4.0;
  }
  return c / n;
}
void main() { gl_FragColor = Blur(Area(), 2); }
#endif
" }
      }
    }
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_Blurred] 2D "!!GLES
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
uniform sampler2D _Blurred;
uniform highp float _BlurRadius;
uniform highp float _BlurArea;
// How far out of focus: 0 inside the band (across the middle) or the area (round the centre), 1 at the edge.
highp float Band() { return clamp(abs(uv.y - 0.5) * 2.0 / _BlurArea, 0.0, 1.0); }
highp float Area() { return clamp(length(uv - 0.5) * 2.0 / _BlurArea, 0.0, 1.0); }
mediump vec4 Blur(highp float amount, int taps) {
  highp vec2 r = _MainTex_TexelSize.xy * _BlurRadius * amount;
  mediump vec4 c = texture2D(_MainTex, uv);
  mediump float n = 1.0;
  for (int i = 1; i <= 4; i++) {
    if (i > taps) break;
    highp float f = float(i) / float(taps);
    c += texture2D(_MainTex, uv + r * vec2(f, f)) + texture2D(_MainTex, uv - r * vec2(f, f)) +
         texture2D(_MainTex, uv + r * vec2(f, -f)) + texture2D(_MainTex, uv + r * vec2(-f, f));
    n += 4.0;
  }
  return c / n;
}
void main() { gl_FragColor = Blur(Band(), 4); }
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_Blurred] 2D "!!GLES3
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
uniform sampler2D _Blurred;
uniform highp float _BlurRadius;
uniform highp float _BlurArea;
// How far out of focus: 0 inside the band (across the middle) or the area (round the centre), 1 at the edge.
highp float Band() { return clamp(abs(uv.y - 0.5) * 2.0 / _BlurArea, 0.0, 1.0); }
highp float Area() { return clamp(length(uv - 0.5) * 2.0 / _BlurArea, 0.0, 1.0); }
mediump vec4 Blur(highp float amount, int taps) {
  highp vec2 r = _MainTex_TexelSize.xy * _BlurRadius * amount;
  mediump vec4 c = texture2D(_MainTex, uv);
  mediump float n = 1.0;
  for (int i = 1; i <= 4; i++) {
    if (i > taps) break;
    highp float f = float(i) / float(taps);
    c += texture2D(_MainTex, uv + r * vec2(f, f)) + texture2D(_MainTex, uv - r * vec2(f, f)) +
         texture2D(_MainTex, uv + r * vec2(f, -f)) + texture2D(_MainTex, uv + r * vec2(-f, f));
    n += 4.0;
  }
  return c / n;
}
void main() { gl_FragColor = Blur(Band(), 4); }
#endif
" }
      }
    }
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_Blurred] 2D "!!GLES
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
uniform sampler2D _Blurred;
uniform highp float _BlurRadius;
uniform highp float _BlurArea;
// How far out of focus: 0 inside the band (across the middle) or the area (round the centre), 1 at the edge.
highp float Band() { return clamp(abs(uv.y - 0.5) * 2.0 / _BlurArea, 0.0, 1.0); }
highp float Area() { return clamp(length(uv - 0.5) * 2.0 / _BlurArea, 0.0, 1.0); }
mediump vec4 Blur(highp float amount, int taps) {
  highp vec2 r = _MainTex_TexelSize.xy * _BlurRadius * amount;
  mediump vec4 c = texture2D(_MainTex, uv);
  mediump float n = 1.0;
  for (int i = 1; i <= 4; i++) {
    if (i > taps) break;
    highp float f = float(i) / float(taps);
    c += texture2D(_MainTex, uv + r * vec2(f, f)) + texture2D(_MainTex, uv - r * vec2(f, f)) +
         texture2D(_MainTex, uv + r * vec2(f, -f)) + texture2D(_MainTex, uv + r * vec2(-f, f));
    n += 4.0;
  }
  return c / n;
}
void main() { gl_FragColor = Blur(Area(), 4); }
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_Blurred] 2D "!!GLES3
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
uniform sampler2D _Blurred;
uniform highp float _BlurRadius;
uniform highp float _BlurArea;
// How far out of focus: 0 inside the band (across the middle) or the area (round the centre), 1 at the edge.
highp float Band() { return clamp(abs(uv.y - 0.5) * 2.0 / _BlurArea, 0.0, 1.0); }
highp float Area() { return clamp(length(uv - 0.5) * 2.0 / _BlurArea, 0.0, 1.0); }
mediump vec4 Blur(highp float amount, int taps) {
  highp vec2 r = _MainTex_TexelSize.xy * _BlurRadius * amount;
  mediump vec4 c = texture2D(_MainTex, uv);
  mediump float n = 1.0;
  for (int i = 1; i <= 4; i++) {
    if (i > taps) break;
    highp float f = float(i) / float(taps);
    c += texture2D(_MainTex, uv + r * vec2(f, f)) + texture2D(_MainTex, uv - r * vec2(f, f)) +
         texture2D(_MainTex, uv + r * vec2(f, -f)) + texture2D(_MainTex, uv + r * vec2(-f, f));
    n += 4.0;
  }
  return c / n;
}
void main() { gl_FragColor = Blur(Area(), 4); }
#endif
" }
      }
    }
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_Blurred] 2D "!!GLES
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
uniform sampler2D _Blurred;
uniform highp float _BlurRadius;
uniform highp float _BlurArea;
// How far out of focus: 0 inside the band (across the middle) or the area (round the centre), 1 at the edge.
highp float Band() { return clamp(abs(uv.y - 0.5) * 2.0 / _BlurArea, 0.0, 1.0); }
highp float Area() { return clamp(length(uv - 0.5) * 2.0 / _BlurArea, 0.0, 1.0); }
mediump vec4 Blur(highp float amount, int taps) {
  highp vec2 r = _MainTex_TexelSize.xy * _BlurRadius * amount;
  mediump vec4 c = texture2D(_MainTex, uv);
  mediump float n = 1.0;
  for (int i = 1; i <= 4; i++) {
    if (i > taps) break;
    highp float f = float(i) / float(taps);
    c += texture2D(_MainTex, uv + r * vec2(f, f)) + texture2D(_MainTex, uv - r * vec2(f, f)) +
         texture2D(_MainTex, uv + r * vec2(f, -f)) + texture2D(_MainTex, uv + r * vec2(-f, f));
    n += 4.0;
  }
  return c / n;
}
void main() { gl_FragColor = mix(texture2D(_MainTex, uv), texture2D(_Blurred, uv), Band()); }
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_Blurred] 2D "!!GLES3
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
uniform sampler2D _Blurred;
uniform highp float _BlurRadius;
uniform highp float _BlurArea;
// How far out of focus: 0 inside the band (across the middle) or the area (round the centre), 1 at the edge.
highp float Band() { return clamp(abs(uv.y - 0.5) * 2.0 / _BlurArea, 0.0, 1.0); }
highp float Area() { return clamp(length(uv - 0.5) * 2.0 / _BlurArea, 0.0, 1.0); }
mediump vec4 Blur(highp float amount, int taps) {
  highp vec2 r = _MainTex_TexelSize.xy * _BlurRadius * amount;
  mediump vec4 c = texture2D(_MainTex, uv);
  mediump float n = 1.0;
  for (int i = 1; i <= 4; i++) {
    if (i > taps) break;
    highp float f = float(i) / float(taps);
    c += texture2D(_MainTex, uv + r * vec2(f, f)) + texture2D(_MainTex, uv - r * vec2(f, f)) +
         texture2D(_MainTex, uv + r * vec2(f, -f)) + texture2D(_MainTex, uv + r * vec2(-f, f));
    n += 4.0;
  }
  return c / n;
}
void main() { gl_FragColor = mix(texture2D(_MainTex, uv), texture2D(_Blurred, uv), Band()); }
#endif
" }
      }
    }
  }
}

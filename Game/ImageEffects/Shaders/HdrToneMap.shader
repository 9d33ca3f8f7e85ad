// Tone mapping. 0 maps by the adapted luminance in _SmallTex with _HdrParams (mid tone, white squared), 1
// measures the log luminance, 2 follows it at _AdaptionSpeed, 3 takes it as it is, 4 maps through _Curve
// over 0.._RangeScale, 5 to 8 map by _ExposureAdjustment (photographic, simple, filmic, optimised), 9 halves
// the log luminance and 10 maps as 0 from the halved log average.
Shader "Hidden/HDR Tone Map" {
  Properties {
    _MainTex ("MainTex", 2D) = "white" {}
    _SmallTex ("SmallTex", 2D) = "black" {}
    _Curve ("Curve", 2D) = "black" {}
  }
  SubShader {
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_SmallTex] 2D SetTexture [_Curve] 2D "!!GLES
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _SmallTex;
uniform highp vec4 _HdrParams;
const lowp vec3 kLuminance = vec3(0.22, 0.707, 0.071);
void main() {
  mediump vec4 c = texture2D(_MainTex, uv);
  highp float average = texture2D(_SmallTex, vec2(0.5)).r;
  highp float l = dot(c.rgb, kLuminance) * _HdrParams.x / max(average, 0.001);
  highp float mapped = l * (1.0 + l / _HdrParams.w) / (1.0 + l);
  gl_FragColor = vec4(c.rgb * mapped / max(dot(c.rgb, kLuminance), 0.001), c.a);
}
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_SmallTex] 2D SetTexture [_Curve] 2D "!!GLES3
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _SmallTex;
uniform highp vec4 _HdrParams;
const lowp vec3 kLuminance = vec3(0.22, 0.707, 0.071);
void main() {
  mediump vec4 c = texture2D(_MainTex, uv);
  highp float average = texture2D(_SmallTex, vec2(0.5)).r;
  highp float l = dot(c.rgb, kLuminance) * _HdrParams.x / max(average, 0.001);
  highp float mapped = l * (1.0 + l / _HdrParams.w) / (1.0 + l);
  gl_FragColor = vec4(c.rgb * mapped / max(dot(c.rgb, kLuminance), 0.001), c.a);
}
#endif
" }
      }
    }
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_SmallTex] 2D SetTexture [_Curve] 2D "!!GLES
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
const lowp vec3 kLuminance = vec3(0.22, 0.707, 0.071);
void main() {
  highp vec2 d = _MainTex_TexelSize.xy * 0.5;
  highp float l = log(dot(texture2D(_MainTex, uv + d).rgb, kLuminance) + 0.001) +
                  log(dot(texture2D(_MainTex, uv - d).rgb, kLuminance) + 0.001) +
                  log(dot(texture2D(_MainTex, uv + vec2(d.x, -d.y)).rgb, kLuminance) + 0.001) +
                  log(dot(texture2D(_MainTex, uv + vec2(-d.x, d.y)).rgb, kLuminance) + 0.001);
  gl_FragColor = vec4(l * 0.25, l * 0.25, 0.0, 1.0);
}
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_SmallTex] 2D SetTexture [_Curve] 2D "!!GLES3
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
const lowp vec3 kLuminance = vec3(0.22, 0.707, 0.071);
void main() {
  highp vec2 d = _MainTex_TexelSize.xy * 0.5;
  highp float l = log(dot(texture2D(_MainTex, uv + d).rgb, kLuminance) + 0.001) +
                  log(dot(texture2D(_MainTex, uv - d).rgb, kLuminance) + 0.001) +
                  log(dot(texture2D(_MainTex, uv + vec2(d.x, -d.y)).rgb, kLuminance) + 0.001) +
                  log(dot(texture2D(_MainTex, uv + vec2(-d.x, d.y)).rgb, kLuminance) + 0.001);
  gl_FragColor = vec4(l * 0.25, l * 0.25, 0.0, 1.0);
}
#endif
" }
      }
    }
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off } Blend SrcAlpha OneMinusSrcAlpha
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_SmallTex] 2D SetTexture [_Curve] 2D "!!GLES
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform highp float _AdaptionSpeed;
void main() { gl_FragColor = vec4(exp(texture2D(_MainTex, uv).rg), 0.0, clamp(_AdaptionSpeed * 0.0125, 0.0, 1.0)); }
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_SmallTex] 2D SetTexture [_Curve] 2D "!!GLES3
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform highp float _AdaptionSpeed;
void main() { gl_FragColor = vec4(exp(texture2D(_MainTex, uv).rg), 0.0, clamp(_AdaptionSpeed * 0.0125, 0.0, 1.0)); }
#endif
" }
      }
    }
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_SmallTex] 2D SetTexture [_Curve] 2D "!!GLES
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
void main() { gl_FragColor = vec4(exp(texture2D(_MainTex, uv).rg), 0.0, 1.0); }
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_SmallTex] 2D SetTexture [_Curve] 2D "!!GLES3
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
void main() { gl_FragColor = vec4(exp(texture2D(_MainTex, uv).rg), 0.0, 1.0); }
#endif
" }
      }
    }
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_SmallTex] 2D SetTexture [_Curve] 2D "!!GLES
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _Curve;
uniform highp float _RangeScale;
const lowp vec3 kLuminance = vec3(0.22, 0.707, 0.071);
void main() {
  mediump vec4 c = texture2D(_MainTex, uv);
  highp float l = dot(c.rgb, kLuminance);
  highp float mapped = texture2D(_Curve, vec2(l * _RangeScale, 0.5)).r;
  gl_FragColor = vec4(c.rgb * mapped / max(l, 0.001), c.a);
}
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_SmallTex] 2D SetTexture [_Curve] 2D "!!GLES3
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _Curve;
uniform highp float _RangeScale;
const lowp vec3 kLuminance = vec3(0.22, 0.707, 0.071);
void main() {
  mediump vec4 c = texture2D(_MainTex, uv);
  highp float l = dot(c.rgb, kLuminance);
  highp float mapped = texture2D(_Curve, vec2(l * _RangeScale, 0.5)).r;
  gl_FragColor = vec4(c.rgb * mapped / max(l, 0.001), c.a);
}
#endif
" }
      }
    }
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_SmallTex] 2D SetTexture [_Curve] 2D "!!GLES
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform highp float _ExposureAdjustment;
const lowp vec3 kLuminance = vec3(0.22, 0.707, 0.071);
void main() { mediump vec4 c = texture2D(_MainTex, uv); gl_FragColor = vec4(1.0 - exp2(-_ExposureAdjustment * c.rgb), c.a); }
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_SmallTex] 2D SetTexture [_Curve] 2D "!!GLES3
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform highp float _ExposureAdjustment;
const lowp vec3 kLuminance = vec3(0.22, 0.707, 0.071);
void main() { mediump vec4 c = texture2D(_MainTex, uv); gl_FragColor = vec4(1.0 - exp2(-_ExposureAdjustment * c.rgb), c.a); }
#endif
" }
      }
    }
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_SmallTex] 2D SetTexture [_Curve] 2D "!!GLES
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform highp float _ExposureAdjustment;
const lowp vec3 kLuminance = vec3(0.22, 0.707, 0.071);
void main() {
  mediump vec4 c = texture2D(_MainTex, uv) * _ExposureAdjustment;
  gl_FragColor = vec4(c.rgb / (1.0 + dot(c.rgb, kLuminance)), c.a / _ExposureAdjustment);
}
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_SmallTex] 2D SetTexture [_Curve] 2D "!!GLES3
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform highp float _ExposureAdjustment;
const lowp vec3 kLuminance = vec3(0.22, 0.707, 0.071);
void main() {
  mediump vec4 c = texture2D(_MainTex, uv) * _ExposureAdjustment;
  gl_FragColor = vec4(c.rgb / (1.0 + dot(c.rgb, kLuminance)), c.a / _ExposureAdjustment);
}
#endif
" }
      }
    }
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_SmallTex] 2D SetTexture [_Curve] 2D "!!GLES
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform highp float _ExposureAdjustment;
const lowp vec3 kLuminance = vec3(0.22, 0.707, 0.071);
highp vec3 Curve(highp vec3 x) { return ((x * (0.15 * x + 0.05) + 0.004) / (x * (0.15 * x + 0.5) + 0.06)) - 0.0667; }
void main() {
  mediump vec4 c = texture2D(_MainTex, uv);
  gl_FragColor = vec4(Curve(c.rgb * _ExposureAdjustment * 2.0) / Curve(vec3(11.2)), c.a);
}
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_SmallTex] 2D SetTexture [_Curve] 2D "!!GLES3
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform highp float _ExposureAdjustment;
const lowp vec3 kLuminance = vec3(0.22, 0.707, 0.071);
highp vec3 Curve(highp vec3 x) { return ((x * (0.15 * x + 0.05) + 0.004) / (x * (0.15 * x + 0.5) + 0.06)) - 0.0667; }
void main() {
  mediump vec4 c = texture2D(_MainTex, uv);
  gl_FragColor = vec4(Curve(c.rgb * _ExposureAdjustment * 2.0) / Curve(vec3(11.2)), c.a);
}
#endif
" }
      }
    }
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_SmallTex] 2D SetTexture [_Curve] 2D "!!GLES
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform highp float _ExposureAdjustment;
const lowp vec3 kLuminance = vec3(0.22, 0.707, 0.071);
void main() {
  mediump vec4 c = texture2D(_MainTex, uv);
  highp vec3 x = max(vec3(0.0), c.rgb * _ExposureAdjustment - 0.004);
  gl_FragColor = vec4((x * (6.2 * x + 0.5)) / (x * (6.2 * x + 1.7) + 0.06), c.a);
}
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_SmallTex] 2D SetTexture [_Curve] 2D "!!GLES3
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform highp float _ExposureAdjustment;
const lowp vec3 kLuminance = vec3(0.22, 0.707, 0.071);
void main() {
  mediump vec4 c = texture2D(_MainTex, uv);
  highp vec3 x = max(vec3(0.0), c.rgb * _ExposureAdjustment - 0.004);
  gl_FragColor = vec4((x * (6.2 * x + 0.5)) / (x * (6.2 * x + 1.7) + 0.06), c.a);
}
#endif
" }
      }
    }
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_SmallTex] 2D SetTexture [_Curve] 2D "!!GLES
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
void main() {
  highp vec2 d = _MainTex_TexelSize.xy * 0.5;
  gl_FragColor = (texture2D(_MainTex, uv + d) + texture2D(_MainTex, uv - d) + texture2D(_MainTex, uv + vec2(d.x, -d.y)) +
                  texture2D(_MainTex, uv + vec2(-d.x, d.y))) * 0.25;
}
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_SmallTex] 2D SetTexture [_Curve] 2D "!!GLES3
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
void main() {
  highp vec2 d = _MainTex_TexelSize.xy * 0.5;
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
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_SmallTex] 2D SetTexture [_Curve] 2D "!!GLES
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _SmallTex;
uniform highp vec4 _HdrParams;
const lowp vec3 kLuminance = vec3(0.22, 0.707, 0.071);
void main() {
  mediump vec4 c = texture2D(_MainTex, uv);
  highp float average = exp(texture2D(_SmallTex, vec2(0.5)).r);
  highp float l = dot(c.rgb, kLuminance) * _HdrParams.x / max(average, 0.001);
  highp float mapped = l * (1.0 + l / _HdrParams.w) / (1.0 + l);
  gl_FragColor = vec4(c.rgb * mapped / max(dot(c.rgb, kLuminance), 0.001), c.a);
}
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_SmallTex] 2D SetTexture [_Curve] 2D "!!GLES3
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _SmallTex;
uniform highp vec4 _HdrParams;
const lowp vec3 kLuminance = vec3(0.22, 0.707, 0.071);
void main() {
  mediump vec4 c = texture2D(_MainTex, uv);
  highp float average = exp(texture2D(_SmallTex, vec2(0.5)).r);
  highp float l = dot(c.rgb, kLuminance) * _HdrParams.x / max(average, 0.001);
  highp float mapped = l * (1.0 + l / _HdrParams.w) / (1.0 + l);
  gl_FragColor = vec4(c.rgb * mapped / max(dot(c.rgb, kLuminance), 0.001), c.a);
}
#endif
" }
      }
    }
  }
}

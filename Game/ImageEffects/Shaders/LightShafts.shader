// Light shafts. 0 screens the shafts (_ColorBuffer times _SunColor) over the image, 1 blurs six taps towards
// the light (_SunPosition.xy) _BlurRadius4.xy of the way a tap, 2 keeps the image's brightness where the
// camera's depth shows the far plane, 3 where the image matches the skybox (_Skybox), others weighted by
// _NoSkyBoxMask, both fading out _SunPosition.w from the light; 4 adds the shafts.
Shader "Hidden/Light Shafts" {
  Properties {
    _MainTex ("MainTex", 2D) = "white" {}
    _ColorBuffer ("ColorBuffer", 2D) = "black" {}
    _Skybox ("Skybox", 2D) = "black" {}
  }
  SubShader {
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_ColorBuffer] 2D SetTexture [_Skybox] 2D SetTexture [_CameraDepthTexture] 2D "!!GLES
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _ColorBuffer;
uniform sampler2D _Skybox;
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _BlurRadius4;
uniform highp vec4 _SunPosition;
uniform mediump vec4 _SunColor;
uniform mediump float _NoSkyBoxMask;
const lowp vec3 kLuminance = vec3(0.22, 0.707, 0.071);
// Within _SunPosition.w of the light the shafts start whole, fading to none at that radius.
mediump float NearLight() { return clamp(1.0 - length(_SunPosition.xy - uv) / _SunPosition.w, 0.0, 1.0); }
void main() {
  mediump vec4 c = texture2D(_MainTex, uv);
  mediump vec4 s = clamp(texture2D(_ColorBuffer, uv) * _SunColor, 0.0, 1.0);
  gl_FragColor = 1.0 - (1.0 - c) * (1.0 - s);
}
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_ColorBuffer] 2D SetTexture [_Skybox] 2D SetTexture [_CameraDepthTexture] 2D "!!GLES3
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _ColorBuffer;
uniform sampler2D _Skybox;
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _BlurRadius4;
uniform highp vec4 _SunPosition;
uniform mediump vec4 _SunColor;
uniform mediump float _NoSkyBoxMask;
const lowp vec3 kLuminance = vec3(0.22, 0.707, 0.071);
// Within _SunPosition.w of the light the shafts start whole, fading to none at that radius.
mediump float NearLight() { return clamp(1.0 - length(_SunPosition.xy - uv) / _SunPosition.w, 0.0, 1.0); }
void main() {
  mediump vec4 c = texture2D(_MainTex, uv);
  mediump vec4 s = clamp(texture2D(_ColorBuffer, uv) * _SunColor, 0.0, 1.0);
  gl_FragColor = 1.0 - (1.0 - c) * (1.0 - s);
}
#endif
" }
      }
    }
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_ColorBuffer] 2D SetTexture [_Skybox] 2D SetTexture [_CameraDepthTexture] 2D "!!GLES
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _ColorBuffer;
uniform sampler2D _Skybox;
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _BlurRadius4;
uniform highp vec4 _SunPosition;
uniform mediump vec4 _SunColor;
uniform mediump float _NoSkyBoxMask;
const lowp vec3 kLuminance = vec3(0.22, 0.707, 0.071);
// Within _SunPosition.w of the light the shafts start whole, fading to none at that radius.
mediump float NearLight() { return clamp(1.0 - length(_SunPosition.xy - uv) / _SunPosition.w, 0.0, 1.0); }
void main() {
  highp vec2 step = (_SunPosition.xy - uv) * _BlurRadius4.xy;
  mediump vec4 c = vec4(0.0);
  highp vec2 at = uv;
  for (int i = 0; i < 6; i++) {
    c += texture2D(_MainTex, at);
    at += step;
  }
  gl_FragColor = c / 6.0;
}
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_ColorBuffer] 2D SetTexture [_Skybox] 2D SetTexture [_CameraDepthTexture] 2D "!!GLES3
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _ColorBuffer;
uniform sampler2D _Skybox;
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _BlurRadius4;
uniform highp vec4 _SunPosition;
uniform mediump vec4 _SunColor;
uniform mediump float _NoSkyBoxMask;
const lowp vec3 kLuminance = vec3(0.22, 0.707, 0.071);
// Within _SunPosition.w of the light the shafts start whole, fading to none at that radius.
mediump float NearLight() { return clamp(1.0 - length(_SunPosition.xy - uv) / _SunPosition.w, 0.0, 1.0); }
void main() {
  highp vec2 step = (_SunPosition.xy - uv) * _BlurRadius4.xy;
  mediump vec4 c = vec4(0.0);
  highp vec2 at = uv;
  for (int i = 0; i < 6; i++) {
    c += texture2D(_MainTex, at);
    at += step;
  }
  gl_FragColor = c / 6.0;
}
#endif
" }
      }
    }
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_ColorBuffer] 2D SetTexture [_Skybox] 2D SetTexture [_CameraDepthTexture] 2D "!!GLES
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _ColorBuffer;
uniform sampler2D _Skybox;
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _BlurRadius4;
uniform highp vec4 _SunPosition;
uniform mediump vec4 _SunColor;
uniform mediump float _NoSkyBoxMask;
const lowp vec3 kLuminance = vec3(0.22, 0.707, 0.071);
// Within _SunPosition.w of the light the shafts start whole, fading to none at that radius.
mediump float NearLight() { return clamp(1.0 - length(_SunPosition.xy - uv) / _SunPosition.w, 0.0, 1.0); }
void main() {
  mediump vec4 c = texture2D(_MainTex, uv);
  mediump float sky = step(0.99, texture2D(_CameraDepthTexture, uv).r);
  gl_FragColor = vec4(vec3(dot(c.rgb, kLuminance)) * mix(_NoSkyBoxMask, 1.0, sky) * NearLight(), 1.0);
}
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_ColorBuffer] 2D SetTexture [_Skybox] 2D SetTexture [_CameraDepthTexture] 2D "!!GLES3
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _ColorBuffer;
uniform sampler2D _Skybox;
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _BlurRadius4;
uniform highp vec4 _SunPosition;
uniform mediump vec4 _SunColor;
uniform mediump float _NoSkyBoxMask;
const lowp vec3 kLuminance = vec3(0.22, 0.707, 0.071);
// Within _SunPosition.w of the light the shafts start whole, fading to none at that radius.
mediump float NearLight() { return clamp(1.0 - length(_SunPosition.xy - uv) / _SunPosition.w, 0.0, 1.0); }
void main() {
  mediump vec4 c = texture2D(_MainTex, uv);
  mediump float sky = step(0.99, texture2D(_CameraDepthTexture, uv).r);
  gl_FragColor = vec4(vec3(dot(c.rgb, kLuminance)) * mix(_NoSkyBoxMask, 1.0, sky) * NearLight(), 1.0);
}
#endif
" }
      }
    }
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_ColorBuffer] 2D SetTexture [_Skybox] 2D SetTexture [_CameraDepthTexture] 2D "!!GLES
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _ColorBuffer;
uniform sampler2D _Skybox;
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _BlurRadius4;
uniform highp vec4 _SunPosition;
uniform mediump vec4 _SunColor;
uniform mediump float _NoSkyBoxMask;
const lowp vec3 kLuminance = vec3(0.22, 0.707, 0.071);
// Within _SunPosition.w of the light the shafts start whole, fading to none at that radius.
mediump float NearLight() { return clamp(1.0 - length(_SunPosition.xy - uv) / _SunPosition.w, 0.0, 1.0); }
void main() {
  mediump vec4 c = texture2D(_MainTex, uv);
  mediump float sky = 1.0 - clamp(distance(c.rgb, texture2D(_Skybox, uv).rgb) * 4.0, 0.0, 1.0);
  gl_FragColor = vec4(vec3(dot(c.rgb, kLuminance)) * mix(_NoSkyBoxMask, 1.0, sky) * NearLight(), 1.0);
}
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_ColorBuffer] 2D SetTexture [_Skybox] 2D SetTexture [_CameraDepthTexture] 2D "!!GLES3
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _ColorBuffer;
uniform sampler2D _Skybox;
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _BlurRadius4;
uniform highp vec4 _SunPosition;
uniform mediump vec4 _SunColor;
uniform mediump float _NoSkyBoxMask;
const lowp vec3 kLuminance = vec3(0.22, 0.707, 0.071);
// Within _SunPosition.w of the light the shafts start whole, fading to none at that radius.
mediump float NearLight() { return clamp(1.0 - length(_SunPosition.xy - uv) / _SunPosition.w, 0.0, 1.0); }
void main() {
  mediump vec4 c = texture2D(_MainTex, uv);
  mediump float sky = 1.0 - clamp(distance(c.rgb, texture2D(_Skybox, uv).rgb) * 4.0, 0.0, 1.0);
  gl_FragColor = vec4(vec3(dot(c.rgb, kLuminance)) * mix(_NoSkyBoxMask, 1.0, sky) * NearLight(), 1.0);
}
#endif
" }
      }
    }
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_ColorBuffer] 2D SetTexture [_Skybox] 2D SetTexture [_CameraDepthTexture] 2D "!!GLES
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _ColorBuffer;
uniform sampler2D _Skybox;
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _BlurRadius4;
uniform highp vec4 _SunPosition;
uniform mediump vec4 _SunColor;
uniform mediump float _NoSkyBoxMask;
const lowp vec3 kLuminance = vec3(0.22, 0.707, 0.071);
// Within _SunPosition.w of the light the shafts start whole, fading to none at that radius.
mediump float NearLight() { return clamp(1.0 - length(_SunPosition.xy - uv) / _SunPosition.w, 0.0, 1.0); }
void main() { gl_FragColor = texture2D(_MainTex, uv) + texture2D(_ColorBuffer, uv) * _SunColor; }
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_ColorBuffer] 2D SetTexture [_Skybox] 2D SetTexture [_CameraDepthTexture] 2D "!!GLES3
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _ColorBuffer;
uniform sampler2D _Skybox;
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _BlurRadius4;
uniform highp vec4 _SunPosition;
uniform mediump vec4 _SunColor;
uniform mediump float _NoSkyBoxMask;
const lowp vec3 kLuminance = vec3(0.22, 0.707, 0.071);
// Within _SunPosition.w of the light the shafts start whole, fading to none at that radius.
mediump float NearLight() { return clamp(1.0 - length(_SunPosition.xy - uv) / _SunPosition.w, 0.0, 1.0); }
void main() { gl_FragColor = texture2D(_MainTex, uv) + texture2D(_ColorBuffer, uv) * _SunColor; }
#endif
" }
      }
    }
  }
}

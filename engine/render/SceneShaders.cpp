/*
 * Builds the GLSL programs that draw the scene, one for each combination of features asked for.
 * Two shader sources hold all the code, and #if switches cut each down to what a material needs.
 * ShaderFeatures::Of reads the features from a material, Key packs them into a number, and
 * SceneShaders::For looks that number up and compiles on the first request. A feature therefore
 * has to be in the key as well as in Defines, or two different programs would share one entry.
 * SceneProgram keeps the uniform locations for ScenePass, which sets the values.
 */
#include "engine/render/SceneShaders.h"

#include "engine/graphics/Material.h"

#include <string>

namespace engine {
namespace {

// The instance matrix takes attribute locations 4 to 7, one per column. Under scale (2, 1, 1) the
// normal (1, 1, 0) is divided to (0.25, 1, 0), then multiplied to (0.5, 1, 0), still perpendicular
// to the surface direction (1, -1, 0) stretched to (2, -1, 0). With the shadow fade ending at 50
// over a length of 10, a vertex 45 away gets 0.5. The map lookup is not divided by w, so the
// shadow matrix must be affine. Vertex lighting turns a double-sided normal by the camera's
// direction, as gl_FrontFacing exists only in the fragment stage.
const char* kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 iModel;
uniform mat4 uViewProjection;
uniform vec4 uTextureTransform;  // xy scale, zw offset
#if NEEDS_POSITION
out vec3 vWorldPosition;
#endif
#if LIT && !VERTEX_LIGHT
out vec3 vNormal;
#endif
#if TEXTURED
out vec2 vUv;
#endif
#if VERTEX_COLORS && !FOLD_ALBEDO
out vec4 vColor;
#endif
#if FOG_FROM_VERTEX
out float vDistance;  // blended across the triangle: close enough for fog
#endif
#if VERTEX_LIGHT
// Lit at the corners and blended across: for large, gently curved surfaces
// (the sea, the road) whose light changes slowly over a triangle.
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uHemisphere;
uniform float uSpecular;
uniform float uShininess;
#if RIM
uniform vec3 uRim;
#endif
#if !SHADOWED
uniform vec3 uCameraPosition;
#endif
#if FOLD_ALBEDO
// Untextured, the surface's colour is known at the corners too: it is lit
// there, and fewer values are blended across each triangle.
uniform vec4 uColor;
out vec4 vAmbient;    // the colour in ambient light (or in all of it without shadows), and alpha
#if SHADOWED
out vec3 vSun;        // what the sun adds, which a shadow takes away
#endif
#else
out vec3 vAmbient;    // ambient light, or all of it without shadows
#if SHADOWED
out vec3 vSun;        // the sun's diffuse light, which a shadow takes away
#endif
out vec3 vHighlight;  // added on top, also taken away by a shadow
#endif
#endif
#if SHADOWED
uniform mat4 uShadowMatrix;  // world to the shadow map's texture coordinates and depth
uniform vec3 uShadowParams;  // normal offset, fade end, 1 / fade length
uniform vec3 uCameraPosition;
out vec4 vShadow;            // xyz the map lookup, w how much of the shadow shows
#endif
void main() {
  vec4 world = iModel * vec4(aPosition, 1.0);
#if NEEDS_POSITION
  vWorldPosition = world.xyz;
#endif
#if LIT
  // The inverse transpose of rotation times scale, without inverting:
  // exact unless a parent's non-uniform scale shears its child.
  vec3 scale2 = vec3(dot(iModel[0].xyz, iModel[0].xyz), dot(iModel[1].xyz, iModel[1].xyz),
                     dot(iModel[2].xyz, iModel[2].xyz));
  vec3 normal = mat3(iModel) * (aNormal / max(scale2, vec3(1e-20)));
#if !VERTEX_LIGHT
  vNormal = normal;
#endif
#endif
#if VERTEX_LIGHT
  vec3 n = normalize(normal);
  vec3 toCamera = uCameraPosition - world.xyz;
#if DOUBLE_SIDED
  if (dot(n, toCamera) < 0.0) n = -n;
#endif
  vec3 l = -uLightDirection;
  float diffuse = max(dot(n, l), 0.0);
  vec3 ambient = uAmbient * (1.0 - uHemisphere * 0.5 * (1.0 - n.y));
#if RIM
  float facing = 1.0 - max(dot(n, normalize(toCamera)), 0.0);
  ambient += uRim * (facing * facing * facing);
#endif
  vec3 sun = uLightColor * diffuse;
  vec3 highlight = vec3(0.0);
#if SPECULAR
  vec3 h = normalize(l + normalize(toCamera));
  if (diffuse > 0.0) highlight = uLightColor * (uSpecular * exp2(uShininess * 1.442695 * (max(dot(n, h), 0.0) - 1.0)));
#endif
#if FOLD_ALBEDO
#if VERTEX_COLORS
  vec4 base = uColor * aColor;
#else
  vec4 base = uColor;
#endif
#if SHADOWED
  vAmbient = vec4(base.rgb * ambient, base.a);
  vSun = base.rgb * sun + highlight;
#else
  vAmbient = vec4(base.rgb * (ambient + sun) + highlight, base.a);
#endif
#else
#if SHADOWED
  vAmbient = ambient;
  vSun = sun;
#else
  vAmbient = ambient + sun;
#endif
  vHighlight = highlight;
#endif
#endif
#if SHADOWED
  // Looked up a little off the surface, so it does not shadow itself.
  vec3 offsetPosition = world.xyz + normalize(normal) * uShadowParams.x;
  float fade = clamp((uShadowParams.y - distance(world.xyz, uCameraPosition)) * uShadowParams.z, 0.0, 1.0);
  vShadow = vec4((uShadowMatrix * vec4(offsetPosition, 1.0)).xyz, fade);
#endif
#if TEXTURED
  vUv = aUv * uTextureTransform.xy + uTextureTransform.zw;
#endif
#if VERTEX_COLORS && !FOLD_ALBEDO
  vColor = aColor;
#endif
#if FOG_FROM_VERTEX
  vDistance = distance(world.xyz, uCameraPosition);
#endif
  gl_Position = uViewProjection * world;
}
)";

// Each input stands under the same condition as its output in the vertex shader; change both
// together, since an input without its output does not link. In full shadow, strength 0.8 and fade
// 0.5 make sunlit 1 - 0.8 * 0.5 = 0.6. The factor 1.442695 is 1 / ln 2, which turns exp2 into e^x:
// shininess 20 and a dot product of 0.9 give e^-2, about 0.135. Emission is added before the fog,
// so distance hides glowing surfaces too. Linear fog from 20 to 100 leaves half the colour at 60,
// and alpha is untouched by it.
const char* kFragmentShader = R"(
#if NEEDS_POSITION
in vec3 vWorldPosition;
#endif
#if LIT && !VERTEX_LIGHT
in vec3 vNormal;
#endif
#if TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
#if VERTEX_COLORS && !FOLD_ALBEDO
in vec4 vColor;
#endif
#if FOG_FROM_VERTEX
in float vDistance;
#endif
#if FOLD_ALBEDO
in vec4 vAmbient;
#if SHADOWED
in vec3 vSun;
#endif
#elif VERTEX_LIGHT
in vec3 vAmbient;
#if SHADOWED
in vec3 vSun;
#endif
in vec3 vHighlight;
#endif
#if SHADOWED
in vec4 vShadow;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform float uShadowSpread;  // a lookup's offset in the map's coordinates
// Soft: four lookups on a turned square about a texel out, each compared
// and filtered between four texels, so a shadow's edge fades over about
// three texels instead of stepping from one to the next. Otherwise one.
float SunVisible(vec3 p) {
#if SOFT_SHADOWS
  vec2 a = vec2(0.4, 1.0) * uShadowSpread, b = vec2(1.0, -0.4) * uShadowSpread;
  return 0.25 * (texture(uShadowMap, vec3(p.xy + a, p.z)) + texture(uShadowMap, vec3(p.xy - a, p.z)) +
                 texture(uShadowMap, vec3(p.xy + b, p.z)) + texture(uShadowMap, vec3(p.xy - b, p.z)));
#else
  return texture(uShadowMap, p);
#endif
}
#endif
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uSpecular;
uniform float uShininess;
uniform vec3 uCameraPosition;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uHemisphere;
#if RIM && !VERTEX_LIGHT
uniform vec3 uRim;
#endif
uniform vec3 uFogParams;  // start, end, density
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
#if FOLD_ALBEDO
  vec4 albedo = vAmbient;  // only its alpha is read
#elif VERTEX_COLORS
  vec4 albedo = uColor * vColor;
#else
  vec4 albedo = uColor;
#endif
#if TEXTURED
  albedo *= texture(uTexture, vUv);
#endif
  vec3 rgb = albedo.rgb;
#if NEEDS_POSITION
  vec3 toCamera = uCameraPosition - vWorldPosition;
  float distance = length(toCamera);
#elif FOG_FROM_VERTEX
  float distance = vDistance;
#endif
#if FOLD_ALBEDO
#if SHADOWED
  float visible = SunVisible(vShadow.xyz);
  float sunlit = 1.0 - uShadowStrength * vShadow.w * (1.0 - visible);
  rgb = vAmbient.rgb + vSun * sunlit;
#else
  rgb = vAmbient.rgb;
#endif
#elif VERTEX_LIGHT
#if SHADOWED
  float visible = SunVisible(vShadow.xyz);
  float sunlit = 1.0 - uShadowStrength * vShadow.w * (1.0 - visible);
  rgb = albedo.rgb * (vAmbient + vSun * sunlit) + vHighlight * sunlit;
#else
  rgb = albedo.rgb * vAmbient + vHighlight;
#endif
#elif LIT
  vec3 n = normalize(vNormal);
#if DOUBLE_SIDED
  if (!gl_FrontFacing) n = -n;
#endif
  vec3 l = -uLightDirection;
  float diffuse = max(dot(n, l), 0.0);
#if SHADOWED
  float visible = SunVisible(vShadow.xyz);
  float sunlit = 1.0 - uShadowStrength * vShadow.w * (1.0 - visible);
  diffuse *= sunlit;
#endif
  // Surfaces facing up catch more of the sky than those facing the ground.
  vec3 ambient = uAmbient * (1.0 - uHemisphere * 0.5 * (1.0 - n.y));
#if RIM
  // Light along the outline, where the surface turns away from the camera.
  float facing = 1.0 - max(dot(n, toCamera / max(distance, 1e-4)), 0.0);
  ambient += uRim * (facing * facing * facing);
#endif
  rgb = albedo.rgb * (ambient + uLightColor * diffuse);
#if SPECULAR
  vec3 h = normalize(l + toCamera / max(distance, 1e-4));
  // The highlight's falloff x^s taken as e^(s(x - 1)): the same where a
  // highlight shows (x near 1), and one exponential cheaper than pow, which
  // was the dearest line of this shader on a software rasteriser.
  float highlight = diffuse > 0.0 ? uSpecular * exp2(uShininess * 1.442695 * (max(dot(n, h), 0.0) - 1.0)) : 0.0;
#if SHADOWED
  highlight *= sunlit;
#endif
  rgb += uLightColor * highlight;
#endif
#endif
  rgb += uEmission;
#if FOG_MODE == 1
  float f = clamp((uFogParams.y - distance) / max(uFogParams.y - uFogParams.x, 1e-4), 0.0, 1.0);
#elif FOG_MODE == 2
  float f = exp(-uFogParams.z * distance);
#elif FOG_MODE == 3
  float f = exp(-pow(uFogParams.z * distance, 2.0));
#endif
#if FOG_MODE != 0
  rgb = mix(uFogColor, rgb, f);
#endif
  fragColor = vec4(rgb, albedo.a);
}
)";

// Writes the text placed ahead of both sources. The two stages must get the same switches for
// their inputs and outputs to match, and #version has to stay in front because GLSL allows no code
// before it.
std::string Defines(const ShaderFeatures& f) {
  // Off is written as 0 rather than left out, because GLSL does not read an undefined name in #if
  // as 0.
  auto flag = [](const char* name, bool on) { return std::string("#define ") + name + (on ? " 1\n" : " 0\n"); };
  // Shadows, highlight and rim are tied to lit because their code needs the normal, which only lit
  // variants compute. FOG_FROM_VERTEX and NEEDS_POSITION exclude each other, so the fragment
  // shader declares `distance` once at most. An untextured material lit per vertex in linear fog,
  // for example, gets FOG_FROM_VERTEX 1, FOLD_ALBEDO 1 and NEEDS_POSITION 0: its distance, light
  // and colour all come from the corners.
  return "#version 330 core\n" + flag("LIT", f.lit) + flag("TEXTURED", f.textured) +
         flag("SPECULAR", f.lit && f.specular) + flag("RIM", f.lit && f.rim) + flag("DOUBLE_SIDED", f.doubleSided) + flag("VERTEX_COLORS", f.vertexColors) + flag("SHADOWED", f.lit && f.shadowed) + flag("SOFT_SHADOWS", f.softShadows) +
         flag("VERTEX_LIGHT", f.lit && f.vertexLight) +
         flag("FOG_FROM_VERTEX", f.lit && f.vertexLight && f.fogMode != 0) +
         flag("FOLD_ALBEDO", f.lit && f.vertexLight && !f.textured) +
         flag("NEEDS_POSITION", !(f.lit && f.vertexLight) && (f.fogMode != 0 || (f.lit && (f.specular || f.rim)))) + "#define FOG_MODE " +
         std::to_string(f.fogMode) + "\n";
}

}  // namespace

// Leaves vertexColors at its default, since that depends on the mesh; ScenePass::Draw sets it
// before taking the key. Features that would not show, such as a highlight of strength zero or a
// black rim, are switched off here, which keeps the shader short and lets more materials share a
// program.
ShaderFeatures ShaderFeatures::Of(const Material& m, bool hasTexture, int fogMode, bool shadows, bool softShadows) {
  ShaderFeatures f;
  // Only Shading::Lit takes shadows; a transparent material is lit but does not look up the map.
  // ScenePass::Draw also calls this function without texture or fog just to read this flag, so it
  // must not come to depend on them.
  f.shadowed = shadows && m.GetShading() == Shading::Lit && m.ReceivesShadows();
  // Off without shadows, where it would change only the key and compile the same code twice.
  f.softShadows = f.shadowed && softShadows;
  f.lit = m.GetShading() != Shading::Unlit;
  f.textured = hasTexture;
  f.specular = f.lit && m.Specular() != 0.0f;
  const Color rim = m.Rim();
  f.rim = f.lit && (rim.r > 0 || rim.g > 0 || rim.b > 0);
  // Decides only whether the shader turns the normal; ScenePass::SetMaterial sets whether back
  // faces are drawn at all.
  f.doubleSided = f.lit && m.DoubleSided();
  f.vertexLight = f.lit && m.LightPerVertex();
  f.fogMode = fogMode;
  return f;
}

// Each feature has bits of its own: lit, specular and linear fog give 1 + 4 + 16 = 21. Fog takes
// the two bits worth 16 and 32, so fogMode has to stay within 0 to 3; a 4 would get the key of 0.
// The next free bit is 2048.
uint32_t ShaderFeatures::Key() const {
  return (lit ? 1u : 0u) | (textured ? 2u : 0u) | (specular ? 4u : 0u) | (doubleSided ? 8u : 0u) |
         (vertexColors ? 64u : 0u) | (shadowed ? 128u : 0u) | (vertexLight ? 256u : 0u) | (rim ? 512u : 0u) | (softShadows ? 1024u : 0u) | (static_cast<uint32_t>(fogMode & 3) << 4);
}

// Compiles both stages, then looks up each location once, so that drawing does not have to search
// by name.
SceneProgram::SceneProgram(const ShaderFeatures& features)
    : program("scene", (Defines(features) + kVertexShader).c_str(), (Defines(features) + kFragmentShader).c_str()) {
  const GLuint p = program.Handle();
  // A uniform that this variant does not use comes back as -1, and glUniform calls ignore that
  // location. ScenePass can therefore set most values without asking which features are on.
  u.viewProjection = glGetUniformLocation(p, "uViewProjection");
  u.cameraPosition = glGetUniformLocation(p, "uCameraPosition");
  u.lightDirection = glGetUniformLocation(p, "uLightDirection");
  u.lightColor = glGetUniformLocation(p, "uLightColor");
  u.ambient = glGetUniformLocation(p, "uAmbient");
  u.hemisphere = glGetUniformLocation(p, "uHemisphere");
  u.rim = glGetUniformLocation(p, "uRim");
  u.fogColor = glGetUniformLocation(p, "uFogColor");
  u.fogParams = glGetUniformLocation(p, "uFogParams");
  u.color = glGetUniformLocation(p, "uColor");
  u.emission = glGetUniformLocation(p, "uEmission");
  u.textureTransform = glGetUniformLocation(p, "uTextureTransform");
  u.specular = glGetUniformLocation(p, "uSpecular");
  u.shininess = glGetUniformLocation(p, "uShininess");
  u.texture = glGetUniformLocation(p, "uTexture");
  // These five are in use only with SHADOWED on; ScenePass::SetFrameUniforms takes a negative
  // shadowMap location as the sign to skip the whole group.
  u.shadowMatrix = glGetUniformLocation(p, "uShadowMatrix");
  u.shadowParams = glGetUniformLocation(p, "uShadowParams");
  u.shadowMap = glGetUniformLocation(p, "uShadowMap");
  u.shadowStrength = glGetUniformLocation(p, "uShadowStrength");
  u.shadowSpread = glGetUniformLocation(p, "uShadowSpread");
}

// A combination that first turns up while drawing is compiled in the middle of that frame.
// ScenePass::Draw holds on to the address of the current program across calls, which works because
// each program is a heap object of its own and is not replaced here once built.
SceneProgram& SceneShaders::For(const ShaderFeatures& features) {
  std::unique_ptr<SceneProgram>& p = programs_[features.Key()];
  // If building throws, the slot stays empty and the next request tries again.
  if (!p) p = std::make_unique<SceneProgram>(features);
  return *p;
}

}  // namespace engine

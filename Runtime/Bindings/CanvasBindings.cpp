// The native side of NorvoEngine.Canvas, CanvasGroup, CanvasRenderer, RectTransform and RectTransformUtility. The
// canvas calls act on the root canvas where the canvas does; the utility passes a gone object on as null.
#include <algorithm>

#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Bindings/ScriptingArrayAccess.h"
#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/Canvas/Canvas.h"
#include "Runtime/Canvas/CanvasGroup.h"
#include "Runtime/Canvas/CanvasManager.h"
#include "Runtime/Canvas/CanvasRenderer.h"
#include "Runtime/Canvas/DefaultCanvasMaterials.h"
#include "Runtime/Canvas/RectTransform.h"
#include "Runtime/Canvas/RectTransformUtility.h"
#include "Runtime/MeshRendering/Renderers/Text/TextGeneratorRecord.h"
#include "Runtime/Mono/Embedding/ManagedListLayout.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Shading/Material.h"
#include "Runtime/TexturesText/Texture/Texture.h"

namespace
{
// Connects managed UI classes to their native canvas, group, rect and renderer objects. An
// instance call that touches native state first turns its managed self into a native pointer
// through one of the four Self helpers, then forwards to that object, converting booleans, enums,
// strings and wrappers on the way. The pointer is still tested after the helper: with none,
// setters do nothing, getters return a fallback, and getters with a result pointer leave it
// unwritten. Tables pair managed method names with these functions, and the two Register functions
// at the end hand the tables over, which has to happen before managed code makes the calls.
Canvas* CanvasSelf(ScriptingObject* self)
{
    return ScriptingObjectToObjectOrThrow<Canvas>(self);
}

// The 0 returned without a canvas is also a number a real mode may have, so a caller can't tell
// the two apart by the value.
int Canvas_get_renderMode(ScriptingObject* self)
{
    Canvas* canvas = CanvasSelf(self);
    return canvas ? canvas->GetRenderMode() : 0;
}

void Canvas_set_renderMode(ScriptingObject* self, int mode)
{
    // The integer becomes the enum by a plain cast, so the managed enum and CanvasRenderMode must
    // keep the same numbers.
    if (Canvas* canvas = CanvasSelf(self))
        canvas->SetRenderMode(static_cast<CanvasRenderMode>(mode));
}

MonoBoolean Canvas_get_isRootCanvas(ScriptingObject* self)
{
    Canvas* canvas = CanvasSelf(self);
    // The && binds tighter than the ?:, so this reads as (canvas exists and has no parent canvas)
    // ? 1 : 0. A missing canvas therefore reports 0, the same as a nested one.
    return canvas && !canvas->GetParentCanvas() ? 1 : 0;
}

ScriptingObject* Canvas_get_worldCamera(ScriptingObject* self)
{
    Canvas* canvas = CanvasSelf(self);
    // Reads the camera through GetRootCamera, so a nested canvas answers with its root's camera.
    // The wrapper call gives managed code an object that stands for the native camera.
    return canvas ? Scripting::GetOrCreateManagedWrapper(canvas->GetRootCamera()) : nullptr;
}

void Canvas_set_worldCamera(ScriptingObject* self, ScriptingObject* camera)
{
    // Self goes through the throwing conversion but the camera through the plain one, since having
    // no camera is a legitimate value to assign.
    if (Canvas* canvas = CanvasSelf(self))
        canvas->SetWorldCamera(ScriptingObjectToObject<Camera>(camera));
}

// The rectangle travels through a result pointer instead of a return value. Without a canvas
// nothing is written, so the caller's storage keeps what it held before.
void Canvas_INTERNAL_get_pixelRect(ScriptingObject* self, Rectf* result)
{
    if (Canvas* canvas = CanvasSelf(self))
        *result = canvas->GetPixelRect();
}

float Canvas_get_scaleFactor(ScriptingObject* self)
{
    Canvas* canvas = CanvasSelf(self);
    // Goes through GetRootCanvas, so a nested canvas reports the factor of the root above it and
    // not a value of its own. GetRootCanvas yields a reference, so only the canvas itself needs
    // the null test.
    return canvas ? canvas->GetRootCanvas().GetScaleFactor() : 0;
}

void Canvas_set_scaleFactor(ScriptingObject* self, float value)
{
    if (Canvas* canvas = CanvasSelf(self))
        canvas->SetScaleFactor(value);
}

float Canvas_get_referencePixelsPerUnit(ScriptingObject* self)
{
    Canvas* canvas = CanvasSelf(self);
    // Taken from the root canvas in the same way as the scale factor, so canvases under one root
    // report one value.
    return canvas ? canvas->GetRootCanvas().GetReferencePixelsPerUnit() : 0;
}

void Canvas_set_referencePixelsPerUnit(ScriptingObject* self, float value)
{
    if (Canvas* canvas = CanvasSelf(self))
        canvas->SetReferencePixelsPerUnit(value);
}

MonoBoolean Canvas_get_overridePixelPerfect(ScriptingObject* self)
{
    Canvas* canvas = CanvasSelf(self);
    return canvas && canvas->GetOverridePixelPerfect() ? 1 : 0;
}

void Canvas_set_overridePixelPerfect(ScriptingObject* self, MonoBoolean value)
{
    // A managed boolean arrives as an integer type; comparing with 0 makes any non-zero value true
    // before it reaches the native bool. The other boolean setters here do the same.
    if (Canvas* canvas = CanvasSelf(self))
        canvas->SetOverridePixelPerfect(value != 0);
}

MonoBoolean Canvas_get_pixelPerfect(ScriptingObject* self)
{
    Canvas* canvas = CanvasSelf(self);
    // Asks IsPixelPerfect rather than a plain Get accessor, unlike the override flag above, which
    // is read by GetOverridePixelPerfect.
    return canvas && canvas->IsPixelPerfect() ? 1 : 0;
}

void Canvas_set_pixelPerfect(ScriptingObject* self, MonoBoolean value)
{
    if (Canvas* canvas = CanvasSelf(self))
        canvas->SetPixelPerfect(value != 0);
}

float Canvas_get_planeDistance(ScriptingObject* self)
{
    Canvas* canvas = CanvasSelf(self);
    return canvas ? canvas->GetPlaneDistance() : 0;
}

void Canvas_set_planeDistance(ScriptingObject* self, float value)
{
    if (Canvas* canvas = CanvasSelf(self))
        canvas->SetPlaneDistance(value);
}

// The order is held by the canvas manager, not by the canvas, so both must exist. If either is
// missing the result is 0, which can also be a genuine order.
int Canvas_get_renderOrder(ScriptingObject* self)
{
    Canvas* canvas = CanvasSelf(self);
    // The manager is fetched before the canvas is tested, but it is only used once both pointers
    // are known to be non-null.
    CanvasManager* manager = GetCanvasManager();
    return canvas && manager ? manager->GetRenderOrder(canvas) : 0;
}

MonoBoolean Canvas_get_overrideSorting(ScriptingObject* self)
{
    Canvas* canvas = CanvasSelf(self);
    return canvas && canvas->GetOverrideSorting() ? 1 : 0;
}

void Canvas_set_overrideSorting(ScriptingObject* self, MonoBoolean value)
{
    if (Canvas* canvas = CanvasSelf(self))
        canvas->SetOverrideSorting(value != 0);
}

int Canvas_get_sortingOrder(ScriptingObject* self)
{
    Canvas* canvas = CanvasSelf(self);
    return canvas ? canvas->GetSortingOrder() : 0;
}

void Canvas_set_sortingOrder(ScriptingObject* self, int value)
{
    // The native order is 16 bits wide while the managed property is an int, so meaningful values
    // run from -32768 to 32767. An order of 300 passes unchanged; 40000 keeps only its low 16 bits
    // and arrives as -25536.
    if (Canvas* canvas = CanvasSelf(self))
        canvas->SetSortingOrder(static_cast<int16_t>(value));
}

int Canvas_get_sortingLayerID(ScriptingObject* self)
{
    Canvas* canvas = CanvasSelf(self);
    // The id is unsigned natively and signed in managed code. The cast keeps the bits, so
    // 4294967295 is seen as -1, and the setter's opposite cast turns -1 back into 4294967295.
    return canvas ? static_cast<int>(canvas->GetSortingLayerID()) : 0;
}

void Canvas_set_sortingLayerID(ScriptingObject* self, int value)
{
    if (Canvas* canvas = CanvasSelf(self))
        canvas->SetSortingLayerID(static_cast<uint32_t>(value));
}

ScriptingString* Canvas_get_sortingLayerName(ScriptingObject* self)
{
    Canvas* canvas = CanvasSelf(self);
    // The character pointer is used within the same full expression, so it stays valid during the
    // conversion even if the name is returned as a temporary. A missing canvas gives a null
    // string, not an empty one.
    return canvas ? Scripting::StringToManaged(canvas->GetSortingLayerName().c_str()) : nullptr;
}

void Canvas_set_sortingLayerName(ScriptingObject* self, ScriptingString* name)
{
    if (Canvas* canvas = CanvasSelf(self))
        canvas->SetSortingLayerName(MonoStringToCpp(name));
}

// Takes no self because the managed method is static: Mono passes the object as first argument
// only to instance methods. The text material call below has the same shape.
ScriptingObject* Canvas_GetDefaultCanvasMaterial()
{
    return Scripting::GetOrCreateManagedWrapper(GetDefaultCanvasMaterial());
}

ScriptingObject* Canvas_GetDefaultCanvasTextMaterial()
{
    return Scripting::GetOrCreateManagedWrapper(GetDefaultCanvasTextMaterial());
}

// --- CanvasGroup ---

CanvasGroup* GroupSelf(ScriptingObject* self)
{
    // Plays the same part for groups as CanvasSelf does for canvases, so the calls below keep the
    // same test on the pointer.
    return ScriptingObjectToObjectOrThrow<CanvasGroup>(self);
}

float CanvasGroup_get_alpha(ScriptingObject* self)
{
    CanvasGroup* group = GroupSelf(self);
    // Without a group this reports 0, the value of a fully transparent group, not the opaque 1.
    return group ? group->GetAlpha() : 0;
}

void CanvasGroup_set_alpha(ScriptingObject* self, float value)
{
    if (CanvasGroup* group = GroupSelf(self))
        group->SetAlpha(value);
}

MonoBoolean CanvasGroup_get_interactable(ScriptingObject* self)
{
    CanvasGroup* group = GroupSelf(self);
    // A missing group counts as not interactable. The raycast and parent flags below also fall
    // back to 0.
    return group && group->GetInteractable() ? 1 : 0;
}

void CanvasGroup_set_interactable(ScriptingObject* self, MonoBoolean value)
{
    if (CanvasGroup* group = GroupSelf(self))
        group->SetInteractable(value != 0);
}

MonoBoolean CanvasGroup_get_blocksRaycasts(ScriptingObject* self)
{
    CanvasGroup* group = GroupSelf(self);
    return group && group->GetBlocksRaycasts() ? 1 : 0;
}

void CanvasGroup_set_blocksRaycasts(ScriptingObject* self, MonoBoolean value)
{
    if (CanvasGroup* group = GroupSelf(self))
        group->SetBlocksRaycasts(value != 0);
}

MonoBoolean CanvasGroup_get_ignoreParentGroups(ScriptingObject* self)
{
    CanvasGroup* group = GroupSelf(self);
    return group && group->GetIgnoreParentGroups() ? 1 : 0;
}

void CanvasGroup_set_ignoreParentGroups(ScriptingObject* self, MonoBoolean value)
{
    if (CanvasGroup* group = GroupSelf(self))
        group->SetIgnoreParentGroups(value != 0);
}

// --- RectTransform ---

RectTransform* RectSelf(ScriptingObject* self)
{
    // Converts to RectTransform, not to its Transform base, so the functions the macro generates
    // can call the rect accessors directly.
    return ScriptingObjectToObjectOrThrow<RectTransform>(self);
}

// Has a getter only and is written by hand, as the macro below always produces a getter and setter
// pair and works on Vector2f, not Rectf.
void RectTransform_INTERNAL_get_rect(ScriptingObject* self, Rectf* result)
{
    if (RectTransform* rect = RectSelf(self))
        *result = rect->GetRect();
}

// Generates the getter and setter for one Vector2f property. Name is pasted into both the function
// names and the accessor names: AnchorMin gives RectTransform_INTERNAL_get_AnchorMin, which calls
// GetAnchorMin, and a matching set function that calls SetAnchorMin. A new property thus needs
// native accessors with exactly that spelling. Vectors pass by pointer in both directions; the
// setter reads its value only after self has been resolved.
#define NORVO_RECT_VECTOR(Name)                                                                                        \
    void RectTransform_INTERNAL_get_##Name(ScriptingObject* self, Vector2f* result)                                    \
    {                                                                                                                  \
        if (RectTransform* rect = RectSelf(self))                                                                      \
            *result = rect->Get##Name();                                                                               \
    }                                                                                                                  \
    void RectTransform_INTERNAL_set_##Name(ScriptingObject* self, const Vector2f* value)                               \
    {                                                                                                                  \
        if (RectTransform* rect = RectSelf(self))                                                                      \
            rect->Set##Name(*value);                                                                                   \
    }
// No semicolons follow these uses because the macro expands to complete function bodies. Each name
// here needs a matching row in the call table further down, or managed code can't reach the pair.
NORVO_RECT_VECTOR(AnchorMin)
NORVO_RECT_VECTOR(AnchorMax)
NORVO_RECT_VECTOR(AnchoredPosition)
NORVO_RECT_VECTOR(SizeDelta)
NORVO_RECT_VECTOR(Pivot)
#undef NORVO_RECT_VECTOR

// The player drives no properties from an editor.
ScriptingObject* RectTransform_get_drivenByObject(ScriptingObject*)
{
    // Stays null even after the setter has been called, since that setter stores nothing.
    return nullptr;
}

// Accepts and drops the assignment. It is still registered, so that managed code which sets the
// property finds a native function to call.
void RectTransform_set_drivenByObject(ScriptingObject*, ScriptingObject*) {}

int RectTransform_get_drivenProperties(ScriptingObject*)
{
    // 0 stands for no driven properties, in keeping with the null driver above.
    return 0;
}

void RectTransform_set_drivenProperties(ScriptingObject*, int) {}

// --- RectTransformUtility ---

MonoBoolean RectTransformUtility_INTERNAL_CALL_RectangleContainsScreenPoint(ScriptingObject* rect,
                                                                            const Vector2f* point,
                                                                            ScriptingObject* camera)
{
    // Rect and camera both use the conversion that doesn't throw, so either may reach the native
    // test as null and that function decides the answer. The point is dereferenced here, so it
    // must be a valid pointer. The result is turned into an explicit 1 or 0 for MonoBoolean.
    return RectangleContainsScreenPoint(ScriptingObjectToObject<RectTransform>(rect), *point,
                                        ScriptingObjectToObject<Camera>(camera))
               ? 1
               : 0;
}

// The element is converted as a plain Transform, while the rectangle version below asks for a
// RectTransform. The adjusted point is written unconditionally, so result must point to valid
// storage.
void RectTransformUtility_INTERNAL_CALL_PixelAdjustPoint(const Vector2f* point, ScriptingObject* element,
                                                         ScriptingObject* canvas, Vector2f* result)
{
    *result =
        PixelAdjustPoint(*point, ScriptingObjectToObject<Transform>(element), ScriptingObjectToObject<Canvas>(canvas));
}

// Returns the rectangle by value, where the point version writes through a pointer. The managed
// declaration has to have the same shape, because the two sides are matched by name and not by
// signature.
Rectf RectTransformUtility_PixelAdjustRect(ScriptingObject* rect, ScriptingObject* canvas)
{
    return PixelAdjustRect(ScriptingObjectToObject<RectTransform>(rect), ScriptingObjectToObject<Canvas>(canvas));
}

// Builds the two table rows for one property. Field is the managed spelling and Name the native
// one: anchorMin with AnchorMin gives the key NorvoEngine.RectTransform::INTERNAL_get_anchorMin
// bound to RectTransform_INTERNAL_get_AnchorMin, plus the set row. The second row ends without a
// comma, so the place of use supplies it.
#define NORVO_RECT_VECTOR_CALLS(Field, Name)                                                                           \
    {"NorvoEngine.RectTransform::INTERNAL_get_" #Field, NORVO_BINDING(RectTransform_INTERNAL_get_##Name)},             \
    {                                                                                                                  \
        "NorvoEngine.RectTransform::INTERNAL_set_" #Field, NORVO_BINDING(RectTransform_INTERNAL_set_##Name)            \
    }

// Each key is the namespace, class and method name as Mono looks it up, so a spelling that differs
// from the managed declaration leaves that method unbound. The function's parameters must also
// agree with the managed signature, with self first for instance methods.
const InternalCall kCanvasCalls[] = {
    {"NorvoEngine.Canvas::get_renderMode", NORVO_BINDING(Canvas_get_renderMode)},
    {"NorvoEngine.Canvas::set_renderMode", NORVO_BINDING(Canvas_set_renderMode)},
    {"NorvoEngine.Canvas::get_isRootCanvas", NORVO_BINDING(Canvas_get_isRootCanvas)},
    {"NorvoEngine.Canvas::get_worldCamera", NORVO_BINDING(Canvas_get_worldCamera)},
    {"NorvoEngine.Canvas::set_worldCamera", NORVO_BINDING(Canvas_set_worldCamera)},
    {"NorvoEngine.Canvas::INTERNAL_get_pixelRect", NORVO_BINDING(Canvas_INTERNAL_get_pixelRect)},
    {"NorvoEngine.Canvas::get_scaleFactor", NORVO_BINDING(Canvas_get_scaleFactor)},
    {"NorvoEngine.Canvas::set_scaleFactor", NORVO_BINDING(Canvas_set_scaleFactor)},
    {"NorvoEngine.Canvas::get_referencePixelsPerUnit", NORVO_BINDING(Canvas_get_referencePixelsPerUnit)},
    {"NorvoEngine.Canvas::set_referencePixelsPerUnit", NORVO_BINDING(Canvas_set_referencePixelsPerUnit)},
    {"NorvoEngine.Canvas::get_overridePixelPerfect", NORVO_BINDING(Canvas_get_overridePixelPerfect)},
    {"NorvoEngine.Canvas::set_overridePixelPerfect", NORVO_BINDING(Canvas_set_overridePixelPerfect)},
    {"NorvoEngine.Canvas::get_pixelPerfect", NORVO_BINDING(Canvas_get_pixelPerfect)},
    {"NorvoEngine.Canvas::set_pixelPerfect", NORVO_BINDING(Canvas_set_pixelPerfect)},
    {"NorvoEngine.Canvas::get_planeDistance", NORVO_BINDING(Canvas_get_planeDistance)},
    {"NorvoEngine.Canvas::set_planeDistance", NORVO_BINDING(Canvas_set_planeDistance)},
    {"NorvoEngine.Canvas::get_renderOrder", NORVO_BINDING(Canvas_get_renderOrder)},
    {"NorvoEngine.Canvas::get_overrideSorting", NORVO_BINDING(Canvas_get_overrideSorting)},
    {"NorvoEngine.Canvas::set_overrideSorting", NORVO_BINDING(Canvas_set_overrideSorting)},
    {"NorvoEngine.Canvas::get_sortingOrder", NORVO_BINDING(Canvas_get_sortingOrder)},
    {"NorvoEngine.Canvas::set_sortingOrder", NORVO_BINDING(Canvas_set_sortingOrder)},
    {"NorvoEngine.Canvas::get_sortingLayerID", NORVO_BINDING(Canvas_get_sortingLayerID)},
    {"NorvoEngine.Canvas::set_sortingLayerID", NORVO_BINDING(Canvas_set_sortingLayerID)},
    {"NorvoEngine.Canvas::get_sortingLayerName", NORVO_BINDING(Canvas_get_sortingLayerName)},
    {"NorvoEngine.Canvas::set_sortingLayerName", NORVO_BINDING(Canvas_set_sortingLayerName)},
    {"NorvoEngine.Canvas::GetDefaultCanvasMaterial", NORVO_BINDING(Canvas_GetDefaultCanvasMaterial)},
    {"NorvoEngine.Canvas::GetDefaultCanvasTextMaterial", NORVO_BINDING(Canvas_GetDefaultCanvasTextMaterial)},
};

// The group properties come in get and set pairs; a function added above stays out of managed
// code's reach until it has a row here.
const InternalCall kCanvasGroupCalls[] = {
    {"NorvoEngine.CanvasGroup::get_alpha", NORVO_BINDING(CanvasGroup_get_alpha)},
    {"NorvoEngine.CanvasGroup::set_alpha", NORVO_BINDING(CanvasGroup_set_alpha)},
    {"NorvoEngine.CanvasGroup::get_interactable", NORVO_BINDING(CanvasGroup_get_interactable)},
    {"NorvoEngine.CanvasGroup::set_interactable", NORVO_BINDING(CanvasGroup_set_interactable)},
    {"NorvoEngine.CanvasGroup::get_blocksRaycasts", NORVO_BINDING(CanvasGroup_get_blocksRaycasts)},
    {"NorvoEngine.CanvasGroup::set_blocksRaycasts", NORVO_BINDING(CanvasGroup_set_blocksRaycasts)},
    {"NorvoEngine.CanvasGroup::get_ignoreParentGroups", NORVO_BINDING(CanvasGroup_get_ignoreParentGroups)},
    {"NorvoEngine.CanvasGroup::set_ignoreParentGroups", NORVO_BINDING(CanvasGroup_set_ignoreParentGroups)},
};

// Also holds the RectTransformUtility rows, so those calls are registered together with
// RectTransform and need no table of their own.
const InternalCall kRectTransformCalls[] = {
    {"NorvoEngine.RectTransform::INTERNAL_get_rect", NORVO_BINDING(RectTransform_INTERNAL_get_rect)},
    NORVO_RECT_VECTOR_CALLS(anchorMin, AnchorMin),
    NORVO_RECT_VECTOR_CALLS(anchorMax, AnchorMax),
    NORVO_RECT_VECTOR_CALLS(anchoredPosition, AnchoredPosition),
    NORVO_RECT_VECTOR_CALLS(sizeDelta, SizeDelta),
    NORVO_RECT_VECTOR_CALLS(pivot, Pivot),
    {"NorvoEngine.RectTransform::get_drivenByObject", NORVO_BINDING(RectTransform_get_drivenByObject)},
    {"NorvoEngine.RectTransform::set_drivenByObject", NORVO_BINDING(RectTransform_set_drivenByObject)},
    {"NorvoEngine.RectTransform::get_drivenProperties", NORVO_BINDING(RectTransform_get_drivenProperties)},
    {"NorvoEngine.RectTransform::set_drivenProperties", NORVO_BINDING(RectTransform_set_drivenProperties)},
    {"NorvoEngine.RectTransformUtility::INTERNAL_CALL_RectangleContainsScreenPoint",
     NORVO_BINDING(RectTransformUtility_INTERNAL_CALL_RectangleContainsScreenPoint)},
    {"NorvoEngine.RectTransformUtility::INTERNAL_CALL_PixelAdjustPoint",
     NORVO_BINDING(RectTransformUtility_INTERNAL_CALL_PixelAdjustPoint)},
    {"NorvoEngine.RectTransformUtility::PixelAdjustRect", NORVO_BINDING(RectTransformUtility_PixelAdjustRect)},
};
#undef NORVO_RECT_VECTOR_CALLS

// Canvas renderers: vertices from managed lists and arrays of UIVertex, read as raw memory.
static_assert(sizeof(UIVertex) == 60, "a managed UIVertex is 60 bytes");

// Serves the renderer calls below, whose native class sits in the UI namespace, unlike Canvas and
// CanvasGroup.
UI::CanvasRenderer* RendererSelf(ScriptingObject* self)
{
    return ScriptingObjectToObjectOrThrow<UI::CanvasRenderer>(self);
}

void CanvasRenderer_INTERNAL_CALL_SetColor(ScriptingObject* self, const ColorRGBAf* color)
{
    if (UI::CanvasRenderer* renderer = RendererSelf(self))
        renderer->SetColor(*color);
}

// The colour is returned through the pointer; with no renderer it is left as the caller set it.
void CanvasRenderer_GetColor(ScriptingObject* self, ColorRGBAf* result)
{
    if (UI::CanvasRenderer* renderer = RendererSelf(self))
        *result = renderer->GetColor();
}

float CanvasRenderer_GetAlpha(ScriptingObject* self)
{
    UI::CanvasRenderer* renderer = RendererSelf(self);
    // Alpha isn't a separate value here: it is the a component of the renderer's colour, so
    // SetColor changes what this returns.
    return renderer ? renderer->GetColor().a : 0.0f;
}

void CanvasRenderer_SetAlpha(ScriptingObject* self, float alpha)
{
    if (UI::CanvasRenderer* renderer = RendererSelf(self))
    {
        // Reads the whole colour, replaces one component and writes it back, so red, green and
        // blue survive. With (1, 0.5, 0, 1) and an alpha of 0.25 the renderer gets (1, 0.5, 0,
        // 0.25). Going through SetColor also makes this take the same path as a full colour
        // change.
        ColorRGBAf color = renderer->GetColor();
        color.a = alpha;
        renderer->SetColor(color);
    }
}

MonoBoolean CanvasRenderer_get_isMask(ScriptingObject* self)
{
    UI::CanvasRenderer* renderer = RendererSelf(self);
    // Reports 0 both for a renderer that isn't a mask and for no renderer at all.
    return renderer && renderer->GetIsMask() ? 1 : 0;
}

void CanvasRenderer_set_isMask(ScriptingObject* self, MonoBoolean isMask)
{
    if (UI::CanvasRenderer* renderer = RendererSelf(self))
        renderer->SetIsMask(isMask != 0);
}

void CanvasRenderer_SetMaterial(ScriptingObject* self, ScriptingObject* material, ScriptingObject* texture)
{
    // Material and texture are converted without throwing and passed on together, so one call
    // replaces both and either can be null.
    if (UI::CanvasRenderer* renderer = RendererSelf(self))
        renderer->SetMaterial(ScriptingObjectToObject<Norvo::Material>(material),
                              ScriptingObjectToObject<Texture>(texture));
}

ScriptingObject* CanvasRenderer_GetMaterial(ScriptingObject* self)
{
    UI::CanvasRenderer* renderer = RendererSelf(self);
    // Hands back the managed wrapper of the material alone; the texture given to SetMaterial isn't
    // part of the result.
    return renderer ? Scripting::GetOrCreateManagedWrapper(renderer->GetMaterial()) : nullptr;
}

// A List<UIVertex>: its backing array and its count; a null list clears the vertices.
void CanvasRenderer_SetVerticesInternal(ScriptingObject* self, ScriptingObject* list)
{
    // Self is resolved before the list is looked at, so a bad self is dealt with first and no
    // vertices are touched.
    UI::CanvasRenderer* renderer = RendererSelf(self);
    if (!renderer)
        return;
    if (!list)
    {
        // A null pointer with a count of 0 is how this code states an empty vertex set.
        renderer->SetVertices(nullptr, 0);
        return;
    }
    // The list's fields are found through a layout looked up from the object's own class, as
    // native code has no compiled type for a managed generic list.
    const ManagedListLayout* layout = GetManagedListLayout(Scripting::GetObjectClass(list));
    if (!layout)
    {
        // Without a layout the fields can't be located, so the list is treated like a null one and
        // old vertices don't stay on screen.
        renderer->SetVertices(nullptr, 0);
        return;
    }
    // Items and Size return pointers to the fields inside the list object, hence the dereference
    // on both lines.
    ScriptingArray* items = *layout->Items(list);
    const int size = *layout->Size(list);
    // A list's backing array is usually longer than its count, so the count decides: 3 vertices in
    // an array of 4 give 3, and the spare slot isn't read. The array length is the upper bound, so
    // a count of 6 over 4 slots gives 4, and max turns a negative count into 0.
    const int count = std::max(0, std::min(size, ScriptingArrayLength(items)));
    // The elements are read in place as native UIVertex values, so vertex 2 is expected at byte
    // 120. This relies on the 60-byte size asserted above; with another size, vertices after the
    // first would be read from the wrong offsets.
    renderer->SetVertices(ScriptingArrayData<UIVertex>(items), count);
}

// The smaller of size and the array's length; a negative size counts as 0.
void CanvasRenderer_SetVerticesInternalArray(ScriptingObject* self, ScriptingArray* vertices, int size)
{
    if (UI::CanvasRenderer* renderer = RendererSelf(self))
    {
        // The inner min runs first and max then lifts a negative result: size 10 with 4 elements
        // gives 4, size 2 gives 2, and size -3 gives 0. Unlike the list version, the count comes
        // from the caller.
        const int count = std::max(0, std::min(size, ScriptingArrayLength(vertices)));
        renderer->SetVertices(ScriptingArrayData<UIVertex>(vertices), count);
    }
}

// Leaves it to the renderer what is reset, whereas the null list path above only passes an empty
// vertex set.
void CanvasRenderer_Clear(ScriptingObject* self)
{
    if (UI::CanvasRenderer* renderer = RendererSelf(self))
        renderer->Clear();
}

int CanvasRenderer_get_relativeDepth(ScriptingObject* self)
{
    UI::CanvasRenderer* renderer = RendererSelf(self);
    // The fallback is -1 rather than the 0 used by the canvas getters, so a missing renderer isn't
    // mistaken for one at depth 0.
    return renderer ? renderer->GetRelativeDepth() : -1;
}

int CanvasRenderer_get_absoluteDepth(ScriptingObject* self)
{
    UI::CanvasRenderer* renderer = RendererSelf(self);
    // Uses the same -1 fallback, so the two depth properties agree when there is no renderer.
    return renderer ? renderer->GetAbsoluteDepth() : -1;
}

// Kept apart from the other tables because it has its own registration function below. The two
// vertex entry points have different names, so list and array calls can't be confused in a lookup
// by name.
const InternalCall kCanvasRendererCalls[] = {
    {"NorvoEngine.CanvasRenderer::INTERNAL_CALL_SetColor", NORVO_BINDING(CanvasRenderer_INTERNAL_CALL_SetColor)},
    {"NorvoEngine.CanvasRenderer::GetColor", NORVO_BINDING(CanvasRenderer_GetColor)},
    {"NorvoEngine.CanvasRenderer::GetAlpha", NORVO_BINDING(CanvasRenderer_GetAlpha)},
    {"NorvoEngine.CanvasRenderer::SetAlpha", NORVO_BINDING(CanvasRenderer_SetAlpha)},
    {"NorvoEngine.CanvasRenderer::get_isMask", NORVO_BINDING(CanvasRenderer_get_isMask)},
    {"NorvoEngine.CanvasRenderer::set_isMask", NORVO_BINDING(CanvasRenderer_set_isMask)},
    {"NorvoEngine.CanvasRenderer::SetMaterial", NORVO_BINDING(CanvasRenderer_SetMaterial)},
    {"NorvoEngine.CanvasRenderer::GetMaterial", NORVO_BINDING(CanvasRenderer_GetMaterial)},
    {"NorvoEngine.CanvasRenderer::SetVerticesInternal", NORVO_BINDING(CanvasRenderer_SetVerticesInternal)},
    {"NorvoEngine.CanvasRenderer::SetVerticesInternalArray", NORVO_BINDING(CanvasRenderer_SetVerticesInternalArray)},
    {"NorvoEngine.CanvasRenderer::Clear", NORVO_BINDING(CanvasRenderer_Clear)},
    {"NorvoEngine.CanvasRenderer::get_relativeDepth", NORVO_BINDING(CanvasRenderer_get_relativeDepth)},
    {"NorvoEngine.CanvasRenderer::get_absoluteDepth", NORVO_BINDING(CanvasRenderer_get_absoluteDepth)},
};
} // namespace

// Registers canvases, groups, rect transforms and the rect utility in one step, but not the
// renderer calls. The tables above are local to this source file, so this function and the next
// are the way in from outside. Mono raises an error when managed code calls an internal method
// that has no registered function.
void RegisterCanvasBindings()
{
    RegisterInternalCalls(kCanvasCalls);
    RegisterInternalCalls(kCanvasGroupCalls);
    RegisterInternalCalls(kRectTransformCalls);
}

// Must be called as well as RegisterCanvasBindings for the full set; neither calls the other, and
// their tables share no names.
void RegisterCanvasRendererBindings()
{
    RegisterInternalCalls(kCanvasRendererCalls);
}

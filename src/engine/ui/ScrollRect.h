#pragma once
// Scrolls a content rectangle inside a viewport (this object's rectangle when none is set)
// by dragging. After a release the content keeps moving with its velocity, which decays by
// decelerationRate per second (inertia). At the edges the movement type applies: Elastic
// lets the content be pulled past an edge with growing resistance and springs it back in
// about `elasticity` seconds; Clamped stops at the edge; Unrestricted has no edges.
// Content smaller than the viewport is held at its pivot's side.
// Time is unscaled, so scroll views keep working while the game is paused.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IInitializePotentialDragHandler.h"

namespace engine {

class RectTransform;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f; // fraction of the velocity left after one second
    Vec2 velocity;                   // content units per second
    // Raised with the normalized position whenever the content moved.
    Event<Vec2> onValueChanged;

    bool isDragging() const { return m_dragging; }
    void StopMovement() { velocity = {}; }

    // 0 = content's left/bottom edge at the viewport's, 1 = its right/top edge at the
    // viewport's (per axis; 0 when the content is not larger than the viewport).
    Vec2 normalizedPosition();
    void SetNormalizedPosition(Vec2 p);

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void LateUpdate() override;
    void OnDisable() override;

    // Critically damped approach used for the elastic spring-back.
    static float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt);
    // How far content pulled `overStretch` past an edge actually moves (it resists more the
    // further it goes, never reaching the view size).
    static float RubberDelta(float overStretch, float viewSize);

private:
    struct Bounds {
        Vec2 min, max;
        Vec2 size() const { return max - min; }
    };
    RectTransform* ViewRect();
    RectTransform* ContentParent();
    bool ToParentLocal(Vec2 screen, Vec2& local);
    // View and content bounds in the content's parent space (content widened to the view).
    bool UpdateBounds(Bounds& view, Bounds& contentBounds);
    Vec2 CalculateOffset(const Bounds& view, const Bounds& contentBounds, Vec2 delta) const;
    void SetContentPosition(Vec2 position);

    bool m_dragging = false;
    Vec2 m_pointerStart;
    Vec2 m_contentStart;
    Vec2 m_prevPosition;
    bool m_hasPrev = false;
};

} // namespace engine

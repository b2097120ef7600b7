/*
 * Finds where a ray first enters a box, sphere or capsule, and whether a sphere touches one, in
 * closed form. rayPrimitive and sphereTouches read Bullet's shape type and cast to match;
 * rayPrimitive sends round shapes through fromNearby, which moves the ray's start closer before
 * raySphere or rayCapsule runs. rayCapsule in turn uses raySphere for its caps.
 */
#include "platform/physics/internal/ShapeQueries.h"

#include <algorithm>
#include <cmath>

namespace holdout::physics_internal {

// Clips the ray against the three pairs of faces in the box's frame, keeping the latest entry and
// the earliest exit. With half 1, a start at x = -5 and direction +x, t1 is 4 and t2 is 6: the hit
// is at 4 with normal -x.
std::optional<RayShapeHit> rayBox(const btTransform& placement, const btVector3& half, const btVector3& from,
                                  const btVector3& direction, btScalar maxDistance) {
    const btMatrix3x3& basis = placement.getBasis();
    const btVector3 o = placement.invXform(from);
    const btVector3 d = direction * basis; // the transposed basis applied
    btScalar enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
    int enterAxis = -1;
    btScalar enterSign = 0;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these faces misses if it starts outside them; otherwise this axis sets
        // no limit, and the division below is avoided.
        if (std::abs(d[i]) < btScalar(1e-12)) {
            if (o[i] < -half[i] || o[i] > half[i]) return std::nullopt;
            continue;
        }
        const btScalar t1 = (-half[i] - o[i]) / d[i];
        const btScalar t2 = (half[i] - o[i]) / d[i];
        const btScalar nearT = std::min(t1, t2);
        if (nearT > enter) {
            enter = nearT;
            enterAxis = i;
            enterSign = t1 < t2 ? btScalar(-1) : btScalar(1);
        }
        leave = std::min(leave, std::max(t1, t2));
        if (enter > leave) return std::nullopt;
    }
    // A negative entry means the start is inside or the box lies behind; an entry of exactly 0
    // still hits.
    if (enterAxis < 0 || enter < 0 || enter > maxDistance) return std::nullopt;
    btVector3 local(0, 0, 0);
    local[enterAxis] = enterSign;
    return RayShapeHit{enter, basis * local};
}

std::optional<RayShapeHit> raySphere(const btVector3& center, btScalar radius, const btVector3& from,
                                     const btVector3& direction, btScalar maxDistance) {
    const btVector3 oc = from - center;
    const btScalar c = oc.length2() - radius * radius;
    if (c < 0) return std::nullopt;
    // With a unit direction the distance solves t*t + 2*b*t + c = 0. A centre 5 ahead with radius
    // 1 gives b = -5, c = 24, disc = 1 and t = 4, the nearer root.
    const btScalar b = oc.dot(direction);
    const btScalar disc = b * b - c;
    if (disc < 0) return std::nullopt;
    const btScalar t = -b - std::sqrt(disc);
    if (t < 0 || t > maxDistance) return std::nullopt;
    return RayShapeHit{t, (oc + direction * t) / radius};
}

std::optional<RayShapeHit> rayCapsule(const btTransform& placement, int axis, btScalar radius, btScalar halfHeight,
                                      const btVector3& from, const btVector3& direction, btScalar maxDistance) {
    const btVector3 center = placement.getOrigin();
    const btVector3 a = placement.getBasis().getColumn(axis);
    const btVector3 oc = from - center;
    // The point of the centre line nearest the start; a start closer to it than the radius is
    // inside the capsule.
    const btScalar along = std::clamp(oc.dot(a), -halfHeight, halfHeight);
    if ((oc - a * along).length2() < radius * radius) return std::nullopt; // starts inside

    std::optional<RayShapeHit> best;
    auto keep = [&](const std::optional<RayShapeHit>& h) {
        if (h && (!best || h->distance < best->distance)) best = h;
    };
    // The straight part.
    const btVector3 dp = direction - a * direction.dot(a);
    const btVector3 op = oc - a * oc.dot(a);
    const btScalar qa = dp.length2();
    // A ray along the axis never crosses the side, and qa would be a divisor near 0; the caps
    // decide alone.
    if (qa > btScalar(1e-12)) {
        const btScalar qb = 2 * op.dot(dp);
        const btScalar qc = op.length2() - radius * radius;
        const btScalar disc = qb * qb - 4 * qa * qc;
        if (disc >= 0) {
            // The side is solved as an endless cylinder, so its hit counts only between the cap
            // centres.
            const btScalar t = (-qb - std::sqrt(disc)) / (2 * qa);
            if (t >= 0 && t <= maxDistance && std::abs((oc + direction * t).dot(a)) <= halfHeight)
                keep(RayShapeHit{t, (op + dp * t).normalized()});
        }
    }
    // The caps.
    keep(raySphere(center + a * halfHeight, radius, from, direction, maxDistance));
    // Whole spheres can serve as caps: their inner halves are never reached before the capsule's
    // outer surface, so the nearest hit is the right one.
    keep(raySphere(center - a * halfHeight, radius, from, direction, maxDistance));
    return best;
}

namespace {
// Round shapes far down a long ray lose precision in their quadratic; start such tests close to
// the shape's bounding sphere instead and add the skipped length back.
template <class Test>
std::optional<RayShapeHit> fromNearby(const btVector3& center, btScalar reach, const btVector3& from,
                                      const btVector3& direction, btScalar maxDistance, Test&& test) {
    // Stops 1 unit short of the bounding sphere, so no surface is skipped. For a sphere of radius
    // 2 centred 1000 ahead, skip is 997, the test finds 1, and the sum is 998.
    const btScalar skip = std::max(btScalar(0), (center - from).dot(direction) - reach - 1);
    if (skip > maxDistance) return std::nullopt;
    auto hit = test(from + direction * skip, maxDistance - skip);
    if (hit) hit->distance += skip;
    return hit;
}
} // namespace

std::optional<RayShapeHit> rayPrimitive(const btCollisionShape& shape, const btTransform& placement,
                                        const btVector3& from, const btVector3& direction, btScalar maxDistance) {
    switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
        return rayBox(placement, static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), from, direction,
                      maxDistance);
    case SPHERE_SHAPE_PROXYTYPE: {
        const btScalar r = static_cast<const btSphereShape&>(shape).getRadius();
        return fromNearby(placement.getOrigin(), r, from, direction, maxDistance, [&](const btVector3& f, btScalar m) {
            return raySphere(placement.getOrigin(), r, f, direction, m);
        });
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
        const auto& c = static_cast<const btCapsuleShape&>(shape);
        return fromNearby(placement.getOrigin(), c.getRadius() + c.getHalfHeight(), from, direction, maxDistance,
                          [&](const btVector3& f, btScalar m) {
                              return rayCapsule(placement, c.getUpAxis(), c.getRadius(), c.getHalfHeight(), f,
                                                direction, m);
                          });
    }
    default: return std::nullopt;
    }
}

bool sphereTouches(const btCollisionShape& shape, const btTransform& placement, const btVector3& center,
                   btScalar radius) {
    switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
        const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
        const btVector3 local = placement.invXform(center);
        // Clamping to the box gives its nearest point; a centre inside is its own nearest, so the
        // distance is 0 and it touches.
        btVector3 nearest = local;
        nearest.setMax(-half);
        nearest.setMin(half);
        return (local - nearest).length2() <= radius * radius;
    }
    case SPHERE_SHAPE_PROXYTYPE: {
        const btScalar reach = radius + static_cast<const btSphereShape&>(shape).getRadius();
        return (placement.getOrigin() - center).length2() <= reach * reach;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
        const auto& c = static_cast<const btCapsuleShape&>(shape);
        const btVector3 a = placement.getBasis().getColumn(c.getUpAxis());
        const btVector3 d = center - placement.getOrigin();
        // The nearest point of the centre line; the capsule then tests as a sphere of its radius
        // placed there.
        const btScalar along = std::clamp(d.dot(a), -c.getHalfHeight(), c.getHalfHeight());
        const btScalar reach = radius + c.getRadius();
        return (d - a * along).length2() <= reach * reach;
    }
    default: return false;
    }
}

} // namespace holdout::physics_internal

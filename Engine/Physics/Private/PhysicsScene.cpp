// FPhysicsScene: the mirror (bodies kept in step with components) and the queries over it.
//
// Sections: mirror, candidates, traces, overlaps, component queries, observer callbacks.
#include "Physics/PhysicsScene.h"

#include "BodyShapeBuilder.h"
#include "BulletMath.h"
#include "CollisionFilter.h"
#include "MovingBodyGrid.h"
#include "NarrowPhase.h"
#include "QueryShape.h"
#include "SettledBodyTree.h"
#include "World/Actor.h"
#include "World/PrimitiveComponent.h"
#include "World/World.h"

#include <algorithm>
#include <unordered_map>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>

namespace
{
// Broadphase boxes grow by this, so a query grazing a surface still finds its body.
constexpr double AabbPadding = 0.01;
// A blocked move stops this far before the contact, so the next move does not start touching.
constexpr double MovePullback = 0.01;
// Every this many queries, bodies that kept still since the last look join the settled tree, when they are at
// least an eighth of it (a rebuild is worth that many), or when a quarter of its slots have emptied.
constexpr int32 SettleInterval = 1024;
// Compared by multiplying: with 800 settled bodies, 100 still ones reach the share (100 * 8 = 800)
// and 99 do not.
constexpr size_t SettleShare = 8;
// Compared with the slot count in the same way: 25 emptied slots out of 100 are enough (25 * 4 =
// 100).
constexpr int32 EmptiedShare = 4;

// A body whose box the query may enter, with the earliest fraction of the move at which that can
// happen and the response already looked up.
struct FCandidate
{
    double Entry = 0.0;
    FCollisionBody* Body = nullptr;
    ECollisionResponse Response = ECR_Ignore;
};

// Fraction of Delta at which a segment from Start enters Box (0 when it starts inside); above 1 when it misses.
double EntryTime(const FVector& Start, const FVector& Delta, const FVector& Min, const FVector& Max)
{
    double Enter = 0.0, Leave = 1.0;
    for (int32 Axis = 0; Axis < 3; ++Axis)
    {
        // Without movement on this axis a division would fail, so the start must already lie
        // within the box's range there. A move of zero length thus gives 0 inside the box and 2
        // outside.
        if (FMath::Abs(Delta[Axis]) < 1e-12)
        {
            if (Start[Axis] < Min[Axis] || Start[Axis] > Max[Axis]) return 2.0;
            continue;
        }
        // For a start at 0, a move of 10 and a box from 4 to 6 this gives 0.4 and 0.6. A move in
        // the negative direction meets the far side first, hence the swap.
        double Near = (Min[Axis] - Start[Axis]) / Delta[Axis], Far = (Max[Axis] - Start[Axis]) / Delta[Axis];
        if (Near > Far) std::swap(Near, Far);
        Enter = FMath::Max(Enter, Near);
        Leave = FMath::Min(Leave, Far);
    }
    // The segment is inside the box only while it is inside on all three axes, so the latest entry
    // must not come after the earliest exit.
    return Enter <= Leave ? Enter : 2.0;
}

// Of two bodies met at the same time the smaller comes first (a tile laid on a floor is what is stood on),
// whatever order the candidate search found them in.
double BoundsSize(const FCollisionBody& Body)
{
    // The squared diagonal is enough for comparing sizes and saves the root.
    return (Body.BoundsMax - Body.BoundsMin).length2();
}

// A hit still waiting for the final pick. The flag is kept beside it because the hit's own
// bBlockingHit is set only for the block that is chosen.
struct FFoundHit
{
    FHitResult Hit;
    bool bBlocking = false;
};

// Expects Contact.Time as a fraction of the whole way from Start to End; a contact from a
// shortened cast must be scaled back first. Normal starts out equal to ImpactNormal, and the
// component and actor stay null when the component is gone.
FHitResult MakeHit(const FVector& Start, const FVector& End, const FBodyContact& Contact, const FCollisionBody& Body)
{
    FHitResult Hit(Start, End);
    Hit.bStartPenetrating = Contact.bStartPenetrating;
    Hit.Time = static_cast<float>(Contact.Time);
    Hit.Distance = static_cast<float>((End - Start).Size() * Contact.Time);
    Hit.Location = Start + (End - Start) * Contact.Time;
    Hit.ImpactPoint = Contact.ImpactPoint;
    Hit.ImpactNormal = Contact.ImpactNormal;
    Hit.Normal = Contact.ImpactNormal;
    Hit.PenetrationDepth = static_cast<float>(Contact.PenetrationDepth);
    Hit.FaceIndex = Contact.FaceIndex;
    UPrimitiveComponent* Component = Body.Component.Get();
    Hit.Component = Component;
    Hit.HitActor = Component ? Component->GetOwner() : nullptr;
    return Hit;
}

// Single: the nearest blocking hit. Multi: touches nearer than the first block, nearest first, then the block.
bool PickHits(std::vector<FFoundHit>& Found, bool bMulti, TArray<FHitResult>& OutHits)
{
    // The stable sort keeps candidate order among equal times, so the smaller body stays ahead
    // when both boxes were entered together.
    std::stable_sort(Found.begin(), Found.end(), [](const FFoundHit& A, const FFoundHit& B) { return A.Hit.Time < B.Hit.Time; });
    const auto Block = std::find_if(Found.begin(), Found.end(), [](const FFoundHit& Each) { return Each.bBlocking; });
    if (bMulti)
        for (auto Each = Found.begin(); Each != Block; ++Each) OutHits.Add(Each->Hit);
    // A multi query can return false here and still have added touches to OutHits.
    if (Block == Found.end()) return false;
    Block->Hit.bBlockingHit = true;
    OutHits.Add(Block->Hit);
    return true;
}
} // namespace

// Holds the mirror and runs the queries. Sync keeps one body per component, each body sits in
// either the settled tree or the moving grid, and ForEachCandidate searches both before the narrow
// phase tests the shapes. The members are built in the order declared, and the later Bullet
// objects take references or pointers to the earlier ones, so that order must be kept.
struct FPhysicsScene::FImpl
{
    btDefaultCollisionConfiguration Configuration;
    btCollisionDispatcher Dispatcher{&Configuration};
    // Bullet's world only runs the pair tests of the narrow phase; it needs a broadphase, which stays empty.
    btNullPairCache NoPairs;
    btDbvtBroadphase Broadphase{&NoPairs};
    btCollisionWorld CollisionWorld{&Dispatcher, &Broadphase, &Configuration};
    FBodyShapeBuilder Builder;
    // Owns the bodies. The tree, the grid and the collision objects' user pointers hold plain
    // pointers, which stay valid when the map grows because each body has its own allocation.
    std::unordered_map<int32, std::unique_ptr<FCollisionBody>> Bodies;
    FNarrowPhase Narrow{CollisionWorld};
    // Bodies that stopped moving are queried in the settled tree; the others in the moving grid.
    FSettledBodyTree Settled;
    FMovingBodyGrid Moving;
    int32 QueriesSinceSettle = 0;
    // Per-query scratch, kept to avoid allocating every query.
    std::vector<FCandidate> Candidates;

    // --- mirror

    FCollisionBody* FindBody(const UPrimitiveComponent* Component) const
    {
        const auto Found = Component ? Bodies.find(Component->GetUniqueID()) : Bodies.end();
        // The id alone is not enough: the weak pointer must still lead to this very component,
        // otherwise the entry is treated as not found.
        return Found != Bodies.end() && Found->second->Component.Get() == Component ? Found->second.get() : nullptr;
    }

    // Adds, rebuilds, moves or removes the body as the component now is.
    void Sync(UPrimitiveComponent& Component, bool bShapeMayHaveChanged)
    {
        // A component that cannot be queried has no body at all, so turning its query collision
        // off and on again builds the body anew.
        if (!Component.IsRegistered() || Component.IsBeingDestroyed() || !Component.IsQueryCollisionEnabled())
        {
            Remove(Component);
            return;
        }
        FCollisionBody* Body = FindBody(&Component);
        const FVector Scale = Component.GetComponentScale();
        const uint64 GeometryKey = FBodyShapeBuilder::GeometryKey(Component);
        // Location and rotation are absent here because they live in the object's transform. The
        // small tolerance keeps rounding noise in the scale from forcing a rebuild.
        if (!Body || bShapeMayHaveChanged || !Body->BuiltScale.Equals(Scale, 1e-9) || Body->BuiltGeometryKey != GeometryKey)
        {
            // The old body goes before the new shapes are known, so a component whose geometry has
            // become empty is left without a body instead of keeping an outdated one.
            Remove(Component);
            FBodyShapes Shapes = Builder.Build(Component, Scale);
            if (Shapes.IsEmpty()) return;
            Body = Add(Component, std::move(Shapes), Scale, GeometryKey);
        }
        Place(*Body, Component);
    }

    // Creates the body and lists it in the moving grid while its bounds are still zero. Sync must
    // call Place straight afterwards to give it its real box and cells.
    FCollisionBody* Add(UPrimitiveComponent& Component, FBodyShapes Shapes, const FVector& Scale, uint64 GeometryKey)
    {
        auto Body = std::make_unique<FCollisionBody>();
        Body->Component = &Component;
        Body->Shapes = std::move(Shapes);
        Body->BuiltScale = Scale;
        Body->BuiltGeometryKey = GeometryKey;
        Body->Object.setCollisionShape(Body->Shapes.Simple.get());
        Body->Object.setUserPointer(Body.get());
        Body->Object.setWorldTransform(ToBullet(Component.GetComponentQuat(), Component.GetComponentLocation()));
        FCollisionBody* Added = Body.get();
        AddMoving(*Added);
        Bodies[Component.GetUniqueID()] = std::move(Body);
        return Added;
    }

    // Looks up by id only, so an entry whose component no longer matches is cleared as well. The
    // body has to leave the tree or grid before the erase destroys it, as both hold plain pointers
    // to it.
    void Remove(const UPrimitiveComponent& Component)
    {
        const auto Found = Bodies.find(Component.GetUniqueID());
        if (Found == Bodies.end()) return;
        if (Found->second->SettledSlot != INDEX_NONE) Settled.Remove(*Found->second);
        else Moving.Remove(*Found->second);
        Bodies.erase(Found);
    }

    // Marking the body as moved makes it wait at least one full look before it can settle.
    void AddMoving(FCollisionBody& Body)
    {
        Body.bMovedRecently = true;
        Moving.Add(Body);
    }

    // The broadphase box covers both shapes, so simple and complex queries find the body.
    void Place(FCollisionBody& Body, const UPrimitiveComponent& Component)
    {
        const btTransform Transform = ToBullet(Component.GetComponentQuat(), Component.GetComponentLocation());
        // Set before the early return below, because a turn can change the exact placement and
        // still leave the box as it was.
        Body.Object.setWorldTransform(Transform);
        btVector3 Min, Max;
        Body.Shapes.Simple->getAabb(Transform, Min, Max);
        if (Body.Shapes.Complex)
        {
            btVector3 ComplexMin, ComplexMax;
            Body.Shapes.Complex->getAabb(Transform, ComplexMin, ComplexMax);
            Min.setMin(ComplexMin);
            Max.setMax(ComplexMax);
        }
        const btVector3 Padding(AabbPadding, AabbPadding, AabbPadding);
        Min -= Padding;
        Max += Padding;
        // The same box means the same place in the tree or grid. The moved flag is not set either,
        // so repeated updates without a real move do not keep a body from settling.
        if (Min == Body.BoundsMin && Max == Body.BoundsMax) return;
        Body.BoundsMin = Min;
        Body.BoundsMax = Max;
        Body.bMovedRecently = true;
        // A settled body that moves goes back among the moving ones.
        if (Body.SettledSlot != INDEX_NONE)
        {
            Settled.Remove(Body);
            AddMoving(Body);
        }
        else if (Body.MovingIndex != INDEX_NONE)
        {
            Moving.Move(Body);
        }
    }

    // Moves the bodies that kept still since the last look into the settled tree, rebuilt with them.
    void SettleStillBodies()
    {
        // The first 1023 calls after a look return here; the 1024th does the work.
        if (++QueriesSinceSettle < SettleInterval) return;
        QueriesSinceSettle = 0;
        std::vector<FCollisionBody*> Still;
        for (FCollisionBody* Body : Moving.GetBodies())
        {
            // The flag is cleared at one look and read at the next, so a body settles only after a
            // whole interval without a change of its box.
            if (!Body->bMovedRecently) Still.push_back(Body);
            Body->bMovedRecently = false;
        }
        const size_t SettledCount = static_cast<size_t>(Settled.NumSlots() - Settled.NumRemoved());
        const bool bManyEmptied = Settled.NumRemoved() > 0 && Settled.NumRemoved() * EmptiedShare >= Settled.NumSlots();
        // Still bodies that are too few for a rebuild stay in the grid with their flag clear and
        // are counted again at the next look.
        if ((Still.empty() || Still.size() * SettleShare < SettledCount) && !bManyEmptied) return;
        std::vector<FCollisionBody*> All = Settled.LiveBodies();
        // Loops over the separate list because Remove reorders the grid's own. Each body leaves
        // the grid before the tree is built with it, so it is never listed in both.
        for (FCollisionBody* Body : Still)
        {
            Moving.Remove(*Body);
            All.push_back(Body);
        }
        Settled.Build(std::move(All));
    }

    // --- candidates

    // Calls Visit(Body, Component) for every live body whose box the query's swept box touches.
    template <typename F> void ForEachCandidate(const FVector& Start, const FVector& End, const FVector& HalfExtent, F&& Visit)
    {
        // Settling moves bodies between the two structures, so it has to finish before the search.
        // For the same reason Visit must not add, remove or move bodies.
        SettleStillBodies();
        auto VisitBody = [&Visit](FCollisionBody& Body) {
            // A body can outlive its component for a while; the weak pointer then gives null and
            // the body is passed over.
            if (UPrimitiveComponent* Component = Body.Component.Get()) Visit(Body, *Component);
        };
        const FSweptBox Query(ToBullet(Start), ToBullet(End), ToBullet(HalfExtent));
        const GridCells::FRange Cells = GridCells::Of(Query.GetMin(), Query.GetMax());
        Settled.ForEachTouched(Query, Cells, VisitBody);
        Moving.ForEachTouched(Query, Cells, VisitBody);
    }

    // --- traces

    bool Trace(const FWorldCollisionQuery& Query, bool bMulti, TArray<FHitResult>& OutHits)
    {
        const FQueryShape Shape(Query.Shape);
        const FVector HalfExtent = Shape.GetHalfExtent(Query.Rotation);
        const FVector Delta = Query.End - Query.Start;
        // Candidates nearest first, so the casts can stop once a block is nearer than the next box.
        Candidates.clear();
        ForEachCandidate(Query.Start, Query.End, HalfExtent, [&](FCollisionBody& Body, UPrimitiveComponent& Component) {
            const ECollisionResponse Response = CollisionFilter::QueryResponse(Component, Query);
            // A single trace reports only a block, so touches are dropped before they cost a cast.
            if (Response == ECR_Ignore || (!bMulti && Response != ECR_Block)) return;
            // Growing the box by the query's half extent lets the query be treated as a point: a
            // box from 100 to 200 and a half extent of 30 give 70 to 230.
            const double Entry = EntryTime(Query.Start, Delta, ToVastrel(Body.BoundsMin) - HalfExtent, ToVastrel(Body.BoundsMax) + HalfExtent);
            Candidates.push_back({Entry, &Body, Response});
        });
        std::sort(Candidates.begin(), Candidates.end(), [](const FCandidate& A, const FCandidate& B) {
            return A.Entry < B.Entry || (A.Entry == B.Entry && BoundsSize(*A.Body) < BoundsSize(*B.Body));
        });
        std::vector<FFoundHit> Found;
        // Nothing beyond the nearest block so far can matter: later candidates are cast only that far.
        double Reach = 1.0;
        for (const FCandidate& Candidate : Candidates)
        {
            // A shape cannot be met before the box around it is entered. As the list is sorted by
            // entry, all later candidates are out of reach too.
            if (Candidate.Entry > Reach) break;
            FCollisionBody& Body = *Candidate.Body;
            FBodyContact Contact;
            const btCollisionShape& BodyShape = *Body.GetShape(Query.Params.bTraceComplex);
            if (!Narrow.Cast(Shape.Get(), Query.Rotation, Query.Start, Query.Start + Delta * Reach, Body.Object, BodyShape, Contact)) continue;
            // The cast covered only part of the move, so its fraction is scaled back: 0.4 of a
            // cast with Reach 0.5 is 0.2 of the whole. MakeHit and the new Reach both rely on
            // this.
            Contact.Time *= Reach;
            if (Candidate.Response == ECR_Block) Reach = Contact.Time;
            FFoundHit& Each = Found.emplace_back(FFoundHit{MakeHit(Query.Start, Query.End, Contact, Body), Candidate.Response == ECR_Block});
            // MakeHit copied the target's normal into Normal; here it is replaced using the query
            // shape where it stands at contact. A start inside keeps the direction that pushes it
            // out.
            if (!Contact.bStartPenetrating) Each.Hit.Normal = Shape.NormalAt(Each.Hit.Location, Query.Rotation, Contact.ImpactPoint, Contact.ImpactNormal);
            // GetShape falls back to the simple shape when there is no complex one, so asking for
            // complex collision does not by itself make the face index meaningful.
            if (!Query.Params.bTraceComplex || !Body.HasComplex()) Each.Hit.FaceIndex = INDEX_NONE;
        }
        return PickHits(Found, bMulti, OutHits);
    }

    // --- overlaps

    bool Overlap(const FWorldCollisionQuery& Query, TArray<FOverlapResult>& OutOverlaps)
    {
        static const FCollisionShape PointShape = FCollisionShape::MakeSphere(1e-3);
        const FQueryShape Shape(Query.Shape);
        const FQueryShape Point(PointShape);
        // A query without a shape, which a trace treats as a line, is tested here as a tiny
        // sphere, because an overlap needs a convex shape.
        const btConvexShape& Convex = Shape.Get() ? *Shape.Get() : *Point.Get();
        bool bAnyBlocking = false;
        // Passing the same point as start and end makes the swept box just the box around the
        // query.
        ForEachCandidate(Query.Start, Query.Start, Shape.GetHalfExtent(Query.Rotation), [&](FCollisionBody& Body, UPrimitiveComponent& Component) {
            const ECollisionResponse Response = CollisionFilter::QueryResponse(Component, Query);
            if (Response == ECR_Ignore) return;
            if (!Narrow.Overlaps(Convex, Query.Rotation, Query.Start, Body.Object, *Body.GetShape(Query.Params.bTraceComplex))) return;
            FOverlapResult& Result = OutOverlaps.AddDefaulted_GetRef();
            Result.Component = &Component;
            Result.OverlapActor = Component.GetOwner();
            Result.bBlockingHit = Response == ECR_Block;
            bAnyBlocking |= Result.bBlockingHit;
        });
        // Touches are in OutOverlaps as well, but only a block makes the result true.
        return bAnyBlocking;
    }

    // --- component queries

    bool SweepComponent(const UPrimitiveComponent& Mover, const FVector& End, const FQuat& Rotation, FHitResult& OutHit)
    {
        const FCollisionBody* MoverBody = FindBody(&Mover);
        const btCollisionShape* MoverShape = MoverBody ? MoverBody->Shapes.Simple.get() : nullptr;
        // A component without a body, such as one whose query collision is off, has nothing to
        // sweep and moves freely.
        if (!MoverShape) return false;
        // A mover that is not one convex shape sweeps the box around its simple shape.
        std::optional<btBoxShape> BoundsBox;
        FVector CoreOffset = FVector::ZeroVector;
        if (!MoverShape->isConvex())
        {
            btVector3 Min, Max;
            MoverShape->getAabb(btTransform::getIdentity(), Min, Max);
            BoundsBox.emplace((Max - Min) * 0.5);
            // The box need not be centred on the component. Bounds from 0 to 20 on an axis give a
            // half extent of 10 and an offset of 10, turned by the rotation the sweep uses.
            CoreOffset = Rotation.RotateVector(ToVastrel((Min + Max) * 0.5));
            MoverShape = &*BoundsBox;
        }
        // Valid on both paths: the shape either reported itself convex above or was replaced by
        // the box.
        const btConvexShape& Convex = *static_cast<const btConvexShape*>(MoverShape);
        const FVector Start = Mover.GetComponentLocation() + CoreOffset;
        const FVector Finish = End + CoreOffset;
        const FVector Delta = Finish - Start;
        btVector3 Min, Max;
        Convex.getAabb(btTransform(ToBullet(Rotation)), Min, Max);
        std::optional<FHitResult> Best;
        const FCollisionBody* BestBody = nullptr;
        // Taking the larger reach to either side gives a symmetric extent that still covers an
        // off-centre shape: -2 to 5 becomes 5. Every candidate is cast over the full move, so the
        // order in which they arrive does not matter.
        ForEachCandidate(Start, Finish, ToVastrel(Max).ComponentMax(-ToVastrel(Min)), [&](FCollisionBody& Body, UPrimitiveComponent& Other) {
            if (&Body == MoverBody || !CollisionFilter::BlocksMove(Mover, Other)) return;
            FBodyContact Contact;
            if (!Narrow.Cast(&Convex, Rotation, Start, Finish, Body.Object, *Body.Shapes.Simple, Contact)) return;
            // Moving out of (or along) a shape already overlapped is allowed.
            if (Contact.bStartPenetrating && (Delta | Contact.ImpactNormal) >= 0.0) return;
            if (Best && (Best->Time < Contact.Time || (Best->Time == Contact.Time && BoundsSize(*BestBody) <= BoundsSize(Body)))) return;
            Best = MakeHit(Start, Finish, Contact, Body);
            BestBody = &Body;
        });
        if (!Best) return false;
        const double Length = Delta.Size();
        // A move of 10 blocked at 0.5 travels 4.99. A contact nearer than the pullback gives 0
        // rather than a step backwards.
        const double Travel = FMath::Max(0.0, Length * Best->Time - MovePullback);
        OutHit = *Best;
        OutHit.bBlockingHit = true;
        // The sweep ran from the centre of the box, so the offset is taken off again and the
        // caller gets positions of the component itself.
        OutHit.TraceStart = Start - CoreOffset;
        OutHit.TraceEnd = End;
        // Time and Distance describe the shortened travel, while the impact point and normal
        // remain those of the real contact. The length check avoids dividing by zero for a move
        // that goes nowhere.
        OutHit.Time = static_cast<float>(Length > 0.0 ? Travel / Length : 0.0);
        OutHit.Distance = static_cast<float>(Travel);
        OutHit.Location = OutHit.TraceStart + (Length > 0.0 ? Delta * (Travel / Length) : FVector::ZeroVector);
        return true;
    }
};

// --- construction

FPhysicsScene::FPhysicsScene(UWorld* InWorld) : World(InWorld), Impl(MakeUnique<FImpl>())
{
    checkf(InWorld, "FPhysicsScene needs a world");
    // A world has a single collision slot, and taking it over would cut off the scene already
    // there.
    checkf(!InWorld->GetCollision(), "the world already has a collision scene");
    InWorld->SetCollision(this);
    InWorld->AddComponentObserver(this);
    // The observer hears only of changes from now on, so components that already exist are
    // mirrored here once. Sync skips those not registered.
    for (AActor* Actor : InWorld->GetActorList())
        for (UActorComponent* Component : Actor->GetComponents())
            if (UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(Component)) Impl->Sync(*Primitive, false);
}

FPhysicsScene::~FPhysicsScene()
{
    // The world may be destroyed first, which the weak pointer shows; then there is nothing to
    // detach from.
    if (UWorld* Live = World.Get())
    {
        if (Live->GetCollision() == this) Live->SetCollision(nullptr);
        Live->RemoveComponentObserver(this);
    }
}

FPhysicsScene* FPhysicsScene::Find(const UWorld* InWorld)
{
    // Gives null when the world has no collision or uses another implementation of the interface.
    return InWorld ? dynamic_cast<FPhysicsScene*>(InWorld->GetCollision()) : nullptr;
}

// --- IWorldCollision

bool FPhysicsScene::Trace(const FWorldCollisionQuery& Query, bool bMulti, TArray<FHitResult>& OutHits) const
{
    // Const only towards the caller: a query may settle bodies and reuses shared scratch lists, so
    // queries on one scene must not run at the same time or from within one another.
    return Impl->Trace(Query, bMulti, OutHits);
}

bool FPhysicsScene::Overlap(const FWorldCollisionQuery& Query, TArray<FOverlapResult>& OutOverlaps) const
{
    return Impl->Overlap(Query, OutOverlaps);
}

// Casts a line against this one component without a candidate search. From Params only
// bTraceComplex is read, so ignore lists and channel responses play no part, though the component
// must still have query collision enabled.
bool FPhysicsScene::TraceComponent(const UPrimitiveComponent* Component, const FVector& Start, const FVector& End,
                                   const FCollisionQueryParams& Params, FHitResult& OutHit) const
{
    const FCollisionBody* Body = Impl->FindBody(Component);
    if (!Body || !Component->IsQueryCollisionEnabled()) return false;
    FBodyContact Contact;
    if (!Impl->Narrow.Cast(nullptr, FQuat::Identity, Start, End, Body->Object, *Body->GetShape(Params.bTraceComplex), Contact)) return false;
    OutHit = MakeHit(Start, End, Contact, *Body);
    OutHit.bBlockingHit = true;
    return true;
}

bool FPhysicsScene::SweepComponent(const UPrimitiveComponent* Component, const FVector& End, const FQuat& Rotation, FHitResult& OutHit) const
{
    // A null component gives false and leaves OutHit untouched.
    return Component && Impl->SweepComponent(*Component, End, Rotation, OutHit);
}

bool FPhysicsScene::SweepSphereBlocking(const FVector& Start, const FVector& End, double Radius, ECollisionChannel Channel,
                                        const AActor* IgnoredActor, double& OutTime) const
{
    FWorldCollisionQuery Query;
    Query.Start = Start;
    Query.End = End;
    Query.Shape = FCollisionShape::MakeSphere(Radius);
    Query.Channel = Channel;
    Query.Params.AddIgnoredActor(IgnoredActor);
    TArray<FHitResult> Hits;
    // Set before the trace, so a caller that ignores the return value reads the whole move as
    // free.
    OutTime = 1.0;
    if (!Trace(Query, false, Hits)) return false;
    // A single trace returns true only after adding its block, so the first element exists.
    OutTime = Hits[0].Time;
    return true;
}

// --- IComponentObserver

void FPhysicsScene::OnComponentRegistered(UActorComponent* Component)
{
    if (UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(Component)) Impl->Sync(*Primitive, false);
}

void FPhysicsScene::OnComponentUnregistered(UActorComponent* Component)
{
    // Removed directly instead of through Sync, so the outcome does not depend on whether the
    // component still counts as registered at this moment.
    if (const UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(Component)) Impl->Remove(*Primitive);
}

void FPhysicsScene::OnComponentTransformChanged(USceneComponent* Component)
{
    // Passing false lets a plain move keep its shapes; Sync itself notices when the scale has
    // changed and rebuilds.
    if (UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(Component)) Impl->Sync(*Primitive, false);
}

void FPhysicsScene::OnCollisionSettingsChanged(UPrimitiveComponent* Component)
{
    // Passing true forces a rebuild, because new settings may call for other shapes even where
    // scale and geometry key are the same.
    if (Component) Impl->Sync(*Component, true);
}

void FPhysicsScene::OnRenderStateChanged(USceneComponent* Component)
{
    // Drawing changes leave collision alone, unless the geometry it is built from changed with them.
    if (UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(Component)) Impl->Sync(*Primitive, false);
}

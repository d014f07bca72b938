/*
 * Collides one compound with one other shape, holding a child algorithm only for the compound's
 * children whose bounds overlap that shape. Each processCollision pass discards stale children,
 * refreshes the contacts it kept, then lets the compound's tree, or a plain loop when there is
 * none, hand child indices to ProcessChild. That method finds or creates the child's algorithm,
 * marks it with the current stamp and runs it; children left with an older stamp are dropped at
 * the end. UseSparseCompounds registers the factories through which the dispatcher creates these
 * algorithms.
 */
#include "engine/physics/SparseCompound.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>

#include <new>

namespace siphon {
namespace {

// Carries the tree's hits back to the algorithm. A leaf yields only a child index, which is why
// ProcessChild reads everything else from members set by processCollision.
struct TreeVisitor : btDbvt::ICollide {
    SparseCompoundAlgorithm* owner;
    explicit TreeVisitor(SparseCompoundAlgorithm* o) : owner(o) {}
    void Process(const btDbvtNode* leaf) override { owner->ProcessChild(leaf->dataAsInt); }
};

}  // namespace

SparseCompoundAlgorithm::SparseCompoundAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                                                 const btCollisionObjectWrapper* body0Wrap,
                                                 const btCollisionObjectWrapper* body1Wrap,
                                                 bool isSwapped)
    : btActivatingCollisionAlgorithm(ci, body0Wrap, body1Wrap), isSwapped_(isSwapped) {}

SparseCompoundAlgorithm::~SparseCompoundAlgorithm() {
    for (std::size_t k = children_.size(); k-- > 0;) DropChild(k);
}

// Fills the gap with the last entry, so removal is cheap but order is lost: dropping 0 from [A, B,
// C] leaves [C, B]. Callers that drop while looping walk backwards, so the entry moved into k is
// one they have already checked. The algorithm lives in dispatcher memory, hence the explicit
// destructor call followed by freeCollisionAlgorithm instead of delete.
void SparseCompoundAlgorithm::DropChild(std::size_t k) {
    btCollisionAlgorithm* algorithm = children_[k].algorithm;
    children_[k] = children_.back();
    children_.pop_back();
    if (!algorithm) return;
    algorithm->~btCollisionAlgorithm();
    m_dispatcher->freeCollisionAlgorithm(algorithm);
}

void SparseCompoundAlgorithm::DropStale(const btCompoundShape& compound) {
    // Children moved, came or went. One that is still the same shape at the
    // same index keeps its contacts; the rest start over.
    const int count = compound.getNumChildShapes();
    for (std::size_t k = children_.size(); k-- > 0;) {
        const Child& c = children_[k];
        // The range test must come first: with 5 children left, a kept index 5 is dropped before
        // getChildShape could read past the end. The stored shape pointer is only compared here,
        // not followed, so it may belong to a shape that is already gone.
        if (c.index >= count || compound.getChildShape(c.index) != c.shape) DropChild(k);
    }
}

void SparseCompoundAlgorithm::getAllContactManifolds(btManifoldArray& manifoldArray) {
    for (const Child& c : children_)
        if (c.algorithm) c.algorithm->getAllContactManifolds(manifoldArray);
}

void SparseCompoundAlgorithm::processCollision(const btCollisionObjectWrapper* body0Wrap,
                                               const btCollisionObjectWrapper* body1Wrap,
                                               const btDispatcherInfo& dispatchInfo,
                                               btManifoldResult* resultOut) {
    const btCollisionObjectWrapper* compoundWrap = isSwapped_ ? body1Wrap : body0Wrap;
    const btCollisionObjectWrapper* otherWrap = isSwapped_ ? body0Wrap : body1Wrap;
    const auto* compound = static_cast<const btCompoundShape*>(compoundWrap->getCollisionShape());
    // An unchanged revision means the kept indices and shapes still match, so the check is
    // skipped.
    if (compound->getUpdateRevision() != revision_) {
        DropStale(*compound);
        revision_ = compound->getUpdateRevision();
    }
    // The kept contacts first: points that drifted apart are dropped, as
    // Bullet's own compound pass does.
    btManifoldArray manifolds;
    for (const Child& c : children_) {
        if (!c.algorithm) continue;
        // getAllContactManifolds appends, so the array is emptied for each child; otherwise
        // earlier children's manifolds would be refreshed again.
        manifolds.resize(0);
        c.algorithm->getAllContactManifolds(manifolds);
        for (int m = 0; m < manifolds.size(); ++m) {
            if (!manifolds[m]->getNumContacts()) continue;
            resultOut->setPersistentManifold(manifolds[m]);
            resultOut->refreshContactPoints();
            // Cleared so that the result doesn't keep pointing at this child's manifold once its
            // refresh is done.
            resultOut->setPersistentManifold(nullptr);
        }
    }

    // A new stamp makes every kept child count as left behind until ProcessChild marks it again.
    // Stamps are only compared for equality and survivors of a pass all hold the current one, so
    // wrapping round to 0 does no harm.
    ++stamp_;
    compoundWrap_ = compoundWrap;
    otherWrap_ = otherWrap;
    info_ = &dispatchInfo;
    result_ = resultOut;
    if (const btDbvt* tree = compound->getDynamicAabbTree()) {
        // The tree stores child boxes in the compound's own space, so the other shape's box is
        // computed there too, then widened by the contact threshold to include children that are
        // near but not yet touching.
        const btTransform otherInCompound =
            compoundWrap->getWorldTransform().inverse() * otherWrap->getWorldTransform();
        btVector3 lo, hi;
        otherWrap->getCollisionShape()->getAabb(otherInCompound, lo, hi);
        const btScalar margin = resultOut->m_closestPointDistanceThreshold;
        lo -= btVector3(margin, margin, margin);
        hi += btVector3(margin, margin, margin);
        const ATTRIBUTE_ALIGNED16(btDbvtVolume) bounds = btDbvtVolume::FromMM(lo, hi);
        TreeVisitor visitor(this);
        tree->collideTV(tree->m_root, bounds, visitor);
    } else {
        for (int i = 0; i < compound->getNumChildShapes(); ++i) ProcessChild(i);
    }
    // These pointers belong to the caller and are good for this call only.
    compoundWrap_ = otherWrap_ = nullptr;
    info_ = nullptr;
    result_ = nullptr;

    // Children left behind by the body lose their algorithm (and contacts).
    for (std::size_t k = children_.size(); k-- > 0;)
        if (children_[k].stamp != stamp_) DropChild(k);
}

void SparseCompoundAlgorithm::ProcessChild(int index) {
    const auto* compound = static_cast<const btCompoundShape*>(compoundWrap_->getCollisionShape());
    if (index < 0 || index >= compound->getNumChildShapes()) return;
    const btCollisionShape* shape = compound->getChildShape(index);
    const btCollisionShape* otherShape = otherWrap_->getCollisionShape();
    if (gCompoundChildShapePairCallback && !gCompoundChildShapePairCallback(otherShape, shape))
        return;
    const btTransform childWorld =
        compoundWrap_->getWorldTransform() * compound->getChildTransform(index);
    btVector3 lo0, hi0, lo1, hi1;
    shape->getAabb(childWorld, lo0, hi0);
    const btScalar margin = result_->m_closestPointDistanceThreshold;
    lo0 -= btVector3(margin, margin, margin);
    hi0 += btVector3(margin, margin, margin);
    otherShape->getAabb(otherWrap_->getWorldTransform(), lo1, hi1);
    // Second, tighter test, in world axes. A rotated compound can make the tree's box test pass
    // where this one fails, and on the path without a tree it is the only box test. Returning here
    // leaves the stamp old, so a child that has moved out of reach is dropped at the end of the
    // pass.
    if (!TestAabbAgainstAabb2(lo0, hi0, lo1, hi1)) return;

    btCollisionObjectWrapper childWrap(compoundWrap_, shape, compoundWrap_->getCollisionObject(),
                                       childWorld, -1, index);
    Child* child = nullptr;
    for (Child& c : children_)
        if (c.index == index) child = &c;
    if (!child) {
        // Passing no shared manifold makes the child's algorithm keep its own, which is what lets
        // one child's contacts survive while another's are dropped.
        btCollisionAlgorithm* algorithm = m_dispatcher->findAlgorithm(
            &childWrap, otherWrap_, nullptr, BT_CONTACT_POINT_ALGORITHMS);
        if (!algorithm) return;
        children_.push_back({index, shape, algorithm, stamp_});
        // Taken after push_back, which may move the whole vector.
        child = &children_.back();
    }
    child->stamp = stamp_;

    // The result has its own idea of which body is 0, so the side is found by comparing collision
    // objects, not from isSwapped_. On that side the child's wrapper and index stand in for the
    // compound while its contacts are added.
    const bool compoundIsBody0 = result_->getBody0Internal() == compoundWrap_->getCollisionObject();
    const btCollisionObjectWrapper* saved = nullptr;
    if (compoundIsBody0) {
        saved = result_->getBody0Wrap();
        result_->setBody0Wrap(&childWrap);
        result_->setShapeIdentifiersA(-1, index);
    } else {
        saved = result_->getBody1Wrap();
        result_->setBody1Wrap(&childWrap);
        result_->setShapeIdentifiersB(-1, index);
    }
    child->algorithm->processCollision(&childWrap, otherWrap_, *info_, result_);
    // childWrap is a local, so the result must get its former wrapper back before this method
    // returns or it would point at a dead object.
    if (compoundIsBody0) {
        result_->setBody0Wrap(saved);
    } else {
        result_->setBody1Wrap(saved);
    }
}

// Builds the algorithm by placement new in a block from the dispatcher. m_swapped tells it which
// of the two bodies is the compound.
btCollisionAlgorithm* SparseCompoundAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0Wrap,
    const btCollisionObjectWrapper* body1Wrap) {
    // The dispatcher's pool hands out blocks sized for Bullet's own algorithms.
    static_assert(sizeof(SparseCompoundAlgorithm) <= sizeof(btCompoundCollisionAlgorithm));
    void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(SparseCompoundAlgorithm));
    return new (memory) SparseCompoundAlgorithm(ci, body0Wrap, body1Wrap, m_swapped);
}

// Registers both orders of each pair, since the dispatcher looks up by the type of body 0, then
// body 1. Compound first goes to `create`; compound second goes to `swapped`, whose flag makes
// processCollision read the compound from body 1.
void UseSparseCompounds(btCollisionDispatcher& dispatcher,
                        SparseCompoundAlgorithm::CreateFunc& create,
                        SparseCompoundAlgorithm::CreateFunc& swapped) {
    swapped.m_swapped = true;
    for (int type = 0; type < MAX_BROADPHASE_COLLISION_TYPES; ++type) {
        // Compound against compound keeps Bullet's tree-against-tree pass.
        if (type == COMPOUND_SHAPE_PROXYTYPE) continue;
        dispatcher.registerCollisionCreateFunc(COMPOUND_SHAPE_PROXYTYPE, type, &create);
        dispatcher.registerCollisionCreateFunc(type, COMPOUND_SHAPE_PROXYTYPE, &swapped);
    }
}

}  // namespace siphon

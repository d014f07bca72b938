#pragma once
// Bullet's compound algorithm walks every child of a compound on each step
// for each body near it (twice), and forgets all its contacts whenever any
// child moves. A soil chunk is one compound of about 1,000 tile markers that
// sink while they are dug, so each gem resting on soil cost a thousand-child
// walk per step and lost its footing at every dig pass. This one keeps an
// algorithm only for the children that overlap the body now, finds them
// through the compound's tree, and keeps a child's contacts while the child
// is still the same shape at the same index.
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>

#include <vector>

class btCollisionDispatcher;
class btCollisionShape;
class btCompoundShape;

namespace siphon {

class SparseCompoundAlgorithm : public btActivatingCollisionAlgorithm {
  public:
    SparseCompoundAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                            const btCollisionObjectWrapper* body0Wrap,
                            const btCollisionObjectWrapper* body1Wrap, bool isSwapped);
    ~SparseCompoundAlgorithm() override;

    void processCollision(const btCollisionObjectWrapper* body0Wrap,
                          const btCollisionObjectWrapper* body1Wrap,
                          const btDispatcherInfo& dispatchInfo,
                          btManifoldResult* resultOut) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1.0f;  // no continuous collision against soil
    }
    void getAllContactManifolds(btManifoldArray& manifoldArray) override;

    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithm* CreateCollisionAlgorithm(
            btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0Wrap,
            const btCollisionObjectWrapper* body1Wrap) override;
    };

    struct Child {
        int index;
        const btCollisionShape* shape;
        btCollisionAlgorithm* algorithm;
        unsigned stamp;  ///< step in which it last overlapped
    };

    /// Called for each child that the tree (or, without one, the list) finds
    /// near the other body.
    void ProcessChild(int index);

  private:
    void DropChild(std::size_t k);
    void DropStale(const btCompoundShape& compound);

    std::vector<Child> children_;
    bool isSwapped_;
    int revision_ = -1;
    unsigned stamp_ = 0;
    // Valid during processCollision only.
    const btCollisionObjectWrapper* compoundWrap_ = nullptr;
    const btCollisionObjectWrapper* otherWrap_ = nullptr;
    const btDispatcherInfo* info_ = nullptr;
    btManifoldResult* result_ = nullptr;
};

/// Makes `dispatcher` use the algorithm above for every compound against a
/// single shape. `create` and `swapped` must outlive the dispatcher.
void UseSparseCompounds(btCollisionDispatcher& dispatcher,
                        SparseCompoundAlgorithm::CreateFunc& create,
                        SparseCompoundAlgorithm::CreateFunc& swapped);

}  // namespace siphon

// Turns the stored design into the live crane: parts in creation order, the joints between touching parts, the
// springs, the ropes with their hooks, the camera's follow target and zoom.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/signal.hpp"
#include "game/contact/contact_construction.hpp"
#include "game/core/s_guid.hpp"
#include "game/crane/crane_helper.hpp"
#include "game/storage/dad_save_data.hpp"

namespace engine {
class Entity;
class RigidBody;
class Transform;
}  // namespace engine
namespace ActionCamera {
class ICameraFollowModel;
class ICameraModel;
}  // namespace ActionCamera
namespace Dad {
class DadItemsStaticRepository;
}
namespace Error {
class GlobalErrorsModel;
}
namespace Grid {
class GridModel;
}
namespace Rope {
class RopesStaticRepository;
class RopeView;
}  // namespace Rope
namespace Storage {
class StorageConstructionLoadModel;
}

namespace Crane {

class CraneController;
class CraneModel;
class CranePartController;
class CranePartFactory;

// Makes one spring of the design between two part bodies, anchored at points in each body's object frame.
// The springs issue supplies the real one; without it a stand-in spring joint is made.
using SpringMaker = std::function<void(const Storage::DadSpring& spring, engine::RigidBody& from,
                                       engine::Vec2 fromAnchor, engine::RigidBody& to, engine::Vec2 toAnchor)>;

class CraneGeneratorModel : public Contact::IContactConstructionFactory {
public:
    struct Deps {
        const Grid::GridModel& Grid;
        CranePartFactory& Parts;
        const Dad::DadItemsStaticRepository& Garage;
        const Rope::RopesStaticRepository* Ropes = nullptr;  // no ropes without it
        CraneModel& Model;
        ActionCamera::ICameraFollowModel* Follow = nullptr;
        ActionCamera::ICameraModel* Camera = nullptr;
        SpringMaker Springs;  // empty: the stand-in
    };

    CraneGeneratorModel(Storage::DadSaveData design, Deps deps);
    ~CraneGeneratorModel() override;

    // The stored design for a stage; a design that cannot be loaded sets "Can not load storage data" on the
    // global error model and gives an empty one.
    static Storage::DadSaveData LoadDesign(Storage::StorageConstructionLoadModel& load,
                                           Error::GlobalErrorsModel* errors);

    // The whole assembly under `root` (placed at the player start): raises the root by half the design's
    // height (and the wheels' clearance), builds everything and raises OnGenerated.
    void Generate(engine::Entity& root, CraneController& crane, float wheelClearance);

    void GoParts(const std::function<void(CranePartController&)>& f) const;
    void GoPartsWhile(const std::function<bool(CranePartController&)>& f) const;
    void GenerateRopes(bool isForReset);
    void ClearRopes();
    CranePartController* GetByGuid(const std::string& id) const;
    CranePartController* GetByGuid(const Core::Guid& id) const;

    int PartsCnt() const { return int(_parts.size()); }
    const std::vector<CranePartController*>& Parts() const { return _parts; }
    const CellBounds& Bounds() const { return _bounds; }
    engine::Vec3 CranePos() const { return _cranePos; }
    engine::Transform* FollowTo() const { return _followTo; }
    engine::Vec3 FollowToOffset() const { return _followToOffset; }
    const std::vector<Rope::RopeView*>& Ropes() const { return _ropes; }
    int JointsCnt() const { return _jointsMade; }
    const Storage::DadSaveData& Design() const { return _design; }

    engine::Signal<> OnGenerated;

    // Contact::IContactConstructionFactory: makes the joint one join describes.
    Contact::ContactConstructionController* Create(const Contact::ContactConstructionInstaller::Settings& s) override;

private:
    // A point of the design's frame (the grid's world positions) in the crane root's frame.
    engine::Vec3 ToCrane(engine::Vec3 designPoint) const { return designPoint - _cranePos; }
    void GenerateSprings();
    void SetCameraFollow();

    Storage::DadSaveData _design;
    Deps _deps;
    engine::Entity* _root = nullptr;
    CraneController* _crane = nullptr;
    std::vector<CranePartController*> _parts;
    std::vector<const Contact::IContactCranePart*> _contactParts;
    std::vector<std::unique_ptr<Contact::ContactConstructionController>> _contacts;
    std::vector<Rope::RopeView*> _ropes;
    std::vector<engine::Subscription> _ropeSubs;
    CellBounds _bounds;
    engine::Vec3 _cranePos{};
    engine::Transform* _followTo = nullptr;
    engine::Vec3 _followToOffset{};
    int _jointsMade = 0;
};

}  // namespace Crane

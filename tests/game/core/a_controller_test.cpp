/*
 * Checks how a controller finds its siblings by type: Construct hands it lists of models, views
 * and controllers, and the Get and Have templates then search the matching list in order. The stub
 * models form a small hierarchy, so that a plain type, a subclass and an interface can each be
 * asked for. Expected results are compared by address, so a copy would not pass. The minified
 * controller has a test of its own, because its look-ups throw instead of searching.
 */
#include "game/core/a_controller.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

#include "game/core/a_minified_controller.hpp"

namespace {

struct IPriced {
    virtual ~IPriced() = default;
    virtual float Price() const = 0;
};
struct PositionModel : Core::IModel {};
struct PriceModel : Core::IModel, IPriced {
    float Price() const override { return 3; }
};
struct SpecialPriceModel : PriceModel {};
struct AngleModel : Core::IModel {};
struct PartView : Core::IView {};
struct OtherView : Core::IView {};

class PartController : public Core::AController {};
class HelperController : public Core::AController {};
class TinyController : public Core::AMinifiedController {};

}  // namespace

TEST(AController, FindsTheFirstMatchingSiblingOfEachKind) {
    PositionModel position;
    SpecialPriceModel special;
    PriceModel price;
    PartView partView;
    OtherView otherView;
    PartController part;
    HelperController helper;
    // The null comes before two of the models, so a search has to step over it. Placing special
    // ahead of price makes a request for PriceModel stop at the subclass.
    part.Construct({&position, nullptr, &special, &price}, {&otherView, &partView}, {&part, &helper});

    EXPECT_EQ(part.GetModel<PositionModel>(), &position);
    EXPECT_EQ(part.GetModel<PriceModel>(), &special) << "a subclass counts and the first one wins";
    // The cast selects the IPriced subobject, whose address may differ from that of the model as a
    // whole.
    EXPECT_EQ(part.GetModel<IPriced>(), static_cast<IPriced*>(&special)) << "so does an implemented interface";
    EXPECT_EQ(part.GetModel<AngleModel>(), nullptr);
    EXPECT_TRUE(part.HaveModel<IPriced>());
    EXPECT_FALSE(part.HaveModel<AngleModel>());
    EXPECT_EQ(part.GetView<PartView>(), &partView);
    EXPECT_EQ(part.GetController<HelperController>(), &helper);
    EXPECT_EQ(part.GetController<PartController>(), &part) << "the controller is among its own controllers";
    EXPECT_EQ(part.GetController<TinyController>(), nullptr);
}

TEST(AController, ANewCompositionIsNotAnsweredFromTheOldCache) {
    PriceModel first, second;
    AngleModel angle;
    PartController part;
    part.Construct({&first, &second}, {}, {});
    // Each question is asked twice so that the second answer can come from a cache, for a miss as
    // well as for a hit. The next Construct has to drop both kinds: angle now exists, and second
    // has taken the place of first.
    EXPECT_EQ(part.GetModel<AngleModel>(), nullptr);
    EXPECT_EQ(part.GetModel<AngleModel>(), nullptr);
    EXPECT_EQ(part.GetModel<PriceModel>(), &first);
    EXPECT_EQ(part.GetModel<PriceModel>(), &first);

    part.Construct({&second, &angle}, {}, {});
    EXPECT_EQ(part.GetModel<PriceModel>(), &second);
    EXPECT_EQ(part.GetModel<AngleModel>(), &angle);

    PartController unbuilt;
    EXPECT_EQ(unbuilt.GetModel<PriceModel>(), nullptr) << "before Construct there is nothing to find";
}

TEST(AMinifiedController, LookUpsAreNotImplemented) {
    TinyController tiny;
    EXPECT_THROW(tiny.GetModel<PriceModel>(), std::logic_error);
    EXPECT_THROW(tiny.HaveModel<PriceModel>(), std::logic_error);
    EXPECT_THROW(tiny.GetView<PartView>(), std::logic_error);
    EXPECT_THROW(tiny.GetController<PartController>(), std::logic_error);
}

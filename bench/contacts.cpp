// Recomputing every contact of the garage after an edit (ContactsModel::UpdateContacts), for the default design
// and for a full grid: every cell covered, towers stacked in every third column with lifting engines between
// them, so every engine and every tower above another has a join to confirm.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "../tests/game/contact/contacts_fixture.hpp"
#include "engine/core/log.hpp"

namespace {

using Dad::CranePartType;
using engine::Vec2Int;

void AddDefaultDesign(ContactsTest::ContactsGarage& g) {
    g.Put(CranePartType::BaseWheelsStarter, {17, 12}, {5, 1});
    g.Put(CranePartType::Tower, {19, 13}, {1, 6});
    g.Put(CranePartType::Boom, {17, 17}, {6, 1});
    g.Put(CranePartType::RotatingWheel, {16, 17}, {1, 1}, 720);
    g.Put(CranePartType::RotatingWheel, {23, 17}, {1, 1}, 180);
    g.Put(CranePartType::LightLiftingEngine, {17, 14}, {2, 1});
    g.Put(CranePartType::RotatingWheel, {19, 19}, {1, 1}, 270);
}

void AddFullGrid(ContactsTest::ContactsGarage& g) {
    const Vec2Int size = g.GridModel.Size();
    for (int x = 0; x < size.x; x += 3) {
        for (int y = 0; y < size.y; y += 10) g.Put(CranePartType::Tower, {x, y}, {1, std::min(10, size.y - y)});
        if (x + 2 >= size.x) continue;
        for (int y = 0; y < size.y; ++y) g.Put(CranePartType::LightLiftingEngine, {x + 1, y}, {2, 1});
    }
}

template <void (*Layout)(ContactsTest::ContactsGarage&)>
void BM_UpdateContacts(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    ContactsTest::ContactsGarage g;
    Layout(g);
    g.Contacts.UpdateContacts();
    for (auto _ : state) g.Contacts.UpdateContacts();
    state.counters["parts"] = double(g.Items.Cnt());
    state.counters["contacts"] = double(g.ContactCount());
}

BENCHMARK_TEMPLATE(BM_UpdateContacts, AddDefaultDesign)
    ->Name("UpdateContacts/DefaultDesign")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_UpdateContacts, AddFullGrid)->Name("UpdateContacts/FullGrid")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

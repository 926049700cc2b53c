/*
 * Checks a repository that refers to elements living outside it, keeps them in insertion order and
 * allows duplicates. Go visits the elements, optionally with their index or limited to one
 * category, and a visitor that returns false ends the visit. GoCopied walks a snapshot, which lets
 * the visitor change the repository meanwhile. Elements are locals declared before the repository,
 * so they outlive it.
 */
#include "game/core/a_repository.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

enum class Kind { A, B };
enum class Group { X, Y };

struct Item {
    std::string Name;
    Kind K = Kind::A;
    Group G = Group::X;
};

class ItemList : public Core::ARepository<Item> {};

// Serves two category types at once: the type of the key selects the IsEqual overload, and with it
// the field that Get, Has and Go compare.
class KindItems : public Core::ARepository<Kind, Group, Item> {
public:
    bool IsEqual(Kind k, const Item& e) const override { return e.K == k; }
    bool IsEqual(Group g, const Item& e) const override { return e.G == g; }
};

std::vector<std::string> Names(const Core::ARepository<Item>& r) {
    std::vector<std::string> out;
    r.Go([&](Item& e) { out.push_back(e.Name); });
    return out;
}

}  // namespace

TEST(ARepository, KeepsOrderAllowsDuplicatesAndRemovesFirstOccurrence) {
    Item a{"a"}, b{"b"}, c{"c"};
    ItemList r;
    r.Add(a);
    r.Add(b);
    r.Add(a);
    r.Add(c);
    EXPECT_EQ(r.Cnt(), 4);
    // The list is a, b, a, c, and only the first a goes, which leaves b, a, c.
    r.Remove(a);
    EXPECT_EQ(Names(r), (std::vector<std::string>{"b", "a", "c"}));
    Item stranger{"z"};
    // Removing an element that was never added changes nothing.
    r.Remove(stranger);
    EXPECT_EQ(r.Cnt(), 3);
    EXPECT_EQ(r.Items()[1], &a) << "holds the objects themselves, not copies";
    r.Clear();
    EXPECT_EQ(r.Cnt(), 0);
}

TEST(ARepository, VisitsWithIndexStopsAtFalseAndCopiesWhenAsked) {
    Item a{"a"}, b{"b"}, c{"c"};
    ItemList r;
    for (Item* e : {&a, &b, &c}) r.Add(*e);

    std::vector<std::string> seen;
    r.Go([&](int i, Item& e) { seen.push_back(std::to_string(i) + e.Name); });
    EXPECT_EQ(seen, (std::vector<std::string>{"0a", "1b", "2c"}));

    seen.clear();
    // This visitor returns a bool, so it can end the visit, whereas the void visitor above runs to
    // the last element.
    r.Go([&](Item& e) {
        seen.push_back(e.Name);
        return e.Name != "b";
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"})) << "the element that said false is the last visited";

    seen.clear();
    // The condition is already false at index 0, so a single element is visited.
    r.Go([&](int i, Item& e) {
        seen.push_back(e.Name);
        return i < 0;
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"a"}));

    // A visitor that removes elements while visiting a copy sees every original element once.
    seen.clear();
    r.GoCopied([&](Item& e) {
        seen.push_back(e.Name);
        r.Remove(e);
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(r.Cnt(), 0);
}

TEST(ARepository, LooksUpByTypeAndCategory) {
    Item a{"a", Kind::A, Group::Y}, b1{"b1", Kind::B, Group::X}, b2{"b2", Kind::B, Group::Y};
    KindItems r;
    EXPECT_EQ(r.Get(Kind::A), nullptr);
    EXPECT_FALSE(r.Has(Kind::A));
    EXPECT_FALSE(r.Has(Group::X));
    for (Item* e : {&a, &b1, &b2}) r.Add(*e);

    EXPECT_EQ(r.Get(Kind::B), &b1);
    EXPECT_TRUE(r.Has(Kind::A));
    EXPECT_TRUE(r.Has(Group::X));

    std::vector<std::string> seen;
    // Kind::B yields b1 and b2, and Group::Y yields a and b2. The last visitor returns false at
    // once, so it sees a but never b2.
    r.Go(Kind::B, [&](Item& e) { seen.push_back(e.Name); });
    r.Go(Group::Y, [&](Item& e) { seen.push_back(e.Name); });
    r.Go(Group::Y, [&](Item& e) {
        seen.push_back("stop:" + e.Name);
        return false;
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"b1", "b2", "a", "b2", "stop:a"}));
    EXPECT_EQ(Names(r).size(), 3u) << "plain visits still reach every element";
}

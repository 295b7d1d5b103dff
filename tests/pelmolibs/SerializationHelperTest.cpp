#include "pelmolibs/SerializationHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Pelmo::PelmoLibs::SerializationHelper;

namespace {

struct Inner {
    int x = 0;
    int y = 0;
    PELMO_JSON_TYPE(Inner, x, y)
};

// Members deliberately not in alphabetical order.
struct Record {
    int zeta = 0;
    std::string alpha;
    std::vector<int> list;
    Inner inner;
    PELMO_JSON_TYPE(Record, zeta, alpha, list, inner)
};

using Helper = SerializationHelper<Record>;

Record Sample() { return Record{1, "a", {7, 8}, {2, 3}}; }

TEST(SerializationHelper, WritesCompactJsonInDeclaredOrder) {
    EXPECT_EQ(Helper::SerializeAsJson(Sample()), R"({"zeta":1,"alpha":"a","list":[7,8],"inner":{"x":2,"y":3}})");
    const Record back = Helper::Deserialize(Helper::Serialize(Sample(), true), true);
    EXPECT_EQ(Helper::SerializeAsJson(back), Helper::SerializeAsJson(Sample()));

    // Absent members keep their defaults; unknown names are ignored.
    const Record partial = Helper::Deserialize(R"({"alpha":"q","unknown":1})", false);
    EXPECT_EQ(partial.zeta, 0);
    EXPECT_EQ(partial.alpha, "q");
    EXPECT_TRUE(partial.list.empty());
}

TEST(SerializationHelper, DeserializeIntoOverwritesOnlyTheNamedMembers) {
    Record r = Sample();
    Helper::DeserializeInto(R"({"alpha":"b","inner":{"x":9},"list":[1]})", r, false);
    EXPECT_EQ(r.zeta, 1);                       // absent: kept
    EXPECT_EQ(r.alpha, "b");                    // named: overwritten
    EXPECT_EQ(r.inner.x, 9);                    // nested object filled in place...
    EXPECT_EQ(r.inner.y, 3);                    // ...keeping its other members
    EXPECT_EQ(r.list, std::vector<int>({1}));   // items replaced, not appended

    Helper::DeserializeInto(Helper::CompressAndEncryptData(R"({"zeta":5})"), r, true);
    EXPECT_EQ(r.zeta, 5);
    EXPECT_EQ(r.alpha, "b");
}

TEST(SerializationHelper, DeserializeIntoIgnoresEmptyTextButNotBadText) {
    Record r = Sample();
    Helper::DeserializeInto("", r, true);
    Helper::DeserializeInto(std::nullopt, r, true);
    EXPECT_EQ(Helper::SerializeAsJson(r), Helper::SerializeAsJson(Sample()));
    EXPECT_THROW(Helper::DeserializeInto(R"({"zeta":"five"})", r, false), nlohmann::json::exception);
    EXPECT_THROW(Helper::DeserializeInto("{", r, false), nlohmann::json::exception);
}

TEST(SerializationHelper, CloneObjectFillsFromTheSourceWhenThereIsOne) {
    Record target;
    Helper::CloneObject(target, nullptr);
    EXPECT_EQ(target.zeta, 0);
    const Record source = Sample();
    Helper::CloneObject(target, &source);
    EXPECT_EQ(Helper::SerializeAsJson(target), Helper::SerializeAsJson(source));
}

}  // namespace

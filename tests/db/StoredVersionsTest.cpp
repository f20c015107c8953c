// A database installed by an earlier build keeps, per schema area, the area's key and the
// last migration it ran (geversion). Opening it must find every area under the key it was
// installed with: an area renamed (the savings area's schema lives in schema/savings/ but
// is installed as "products") would count as new there and run its first migration over
// its own tables, and an area renumbered would skip or repeat migrations.
//
// kStored is what geversion held in a fresh database made by the program when the
// savings area's schema moved from schema/products/ to schema/savings/. The move changed
// no statement of any migration, so that database and one made now differ only in these
// rows; later migrations only add versions.
#include "schema/Schema.h"

#include "TestDb.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct StoredVersion {
    const char* area;
    int version;
};

const StoredVersion kStored[] = {
    {"general", 1},  {"accounting", 2}, {"entries", 3},       {"chart", 1},    {"banks", 3},
    {"members", 12}, {"annexes", 1},    {"products", 10},     {"credit", 23},  {"cash", 11},
    {"certificates", 2}, {"periods", 1}, {"memberparams", 2}, {"budget", 1},   {"payroll", 3},
};

const schema::Area* areaNamed(const char* name) {
    for (const schema::Area& a : schema::areas())
        if (a.name == QLatin1String(name)) return &a;
    return nullptr;
}

int lastVersion(const schema::Area& a) { return a.migrations.empty() ? 0 : a.migrations.back().version; }

TEST(StoredVersionsTest, EveryStoredAreaKeepsItsKeyAndItsVersions) {
    for (const StoredVersion& s : kStored) {
        const schema::Area* a = areaNamed(s.area);
        ASSERT_NE(a, nullptr) << s.area << ": no area of the schema is installed under this key any more";
        bool known = false;
        for (const schema::Migration& m : a->migrations) known = known || m.version == s.version;
        EXPECT_TRUE(known) << s.area << ": version " << s.version << " is no migration of the area any more";
        EXPECT_GE(lastVersion(*a), s.version) << s.area;
    }
    // The savings area by name: the key its databases carry.
    const schema::Area* savings = areaNamed("products");
    ASSERT_NE(savings, nullptr);
    EXPECT_EQ(areaNamed("savings"), nullptr) << "a second key for the savings area would install it again";
}

class StoredVersionsDbTest : public DbTest {};

// The version rows as the earlier build wrote them, under its keys: opening the database
// finds every area installed, so it runs no first migration and no seed again, and every
// row stays as it was; an area whose key had changed would leave the stored row of no
// area beside its own. (An area given migrations since the record stands at its last
// version here, and an area added since keeps its row: what those do to a stored
// database is their own tests'.)
TEST_P(StoredVersionsDbTest, DatabaseOfTheEarlierBuildOpensAsItWas) {
    for (const StoredVersion& s : kStored) {
        const schema::Area* a = areaNamed(s.area);
        ASSERT_TRUE(conn().exec(QStringLiteral("DELETE FROM geversion WHERE carea = ?"), {QString::fromLatin1(s.area)}));
        ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO geversion (carea, nversion) VALUES (?, ?)"),
                                {QString::fromLatin1(s.area), a ? std::max(s.version, lastVersion(*a)) : s.version}))
            << conn().lastError().toStdString();
    }
    const QString before = testdb::snapshot(conn());
    QString error;
    ASSERT_TRUE(schema::ensure(conn(), &error)) << error.toStdString();
    EXPECT_EQ(testdb::snapshot(conn()), before);
    // One row per area: every stored key is an area's.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM geversion")).toInt(), int(schema::areas().size()));
    const schema::Area* savings = areaNamed("products");
    ASSERT_NE(savings, nullptr);
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT nversion FROM geversion WHERE carea = 'products'")).toInt(),
              lastVersion(*savings));
}

// A fresh database lays down the stored keys with at least the stored versions.
TEST_P(StoredVersionsDbTest, FreshDatabaseWritesTheStoredKeys) {
    for (const StoredVersion& s : kStored)
        EXPECT_GE(conn().scalar(QStringLiteral("SELECT nversion FROM geversion WHERE carea = ?"), {QString::fromLatin1(s.area)})
                      .toInt(),
                  s.version)
            << s.area;
}

VELNOR_DB_TEST_SUITE(StoredVersionsDbTest);

}  // namespace

// The JSON array a bound list travels as, its text kept for the last lists asked for:
// whatever was asked before, each list gets the text of what it holds now.
#include "db/BoundList.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

QString madeAfresh(const QStringList& texts) {
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(texts)).toJson(QJsonDocument::Compact));
}

}  // namespace

TEST(BoundListJson, EachListGetsTheTextOfWhatItHoldsNow) {
    QStringList a{s("S01"), s("S02")};
    const QStringList b{s("S03"), s("S04")};
    const QStringList c{s("comilla \" y barra \\"), s("añejo"), QString()};
    QStringList asked = a;
    const auto check = [](const char* step, const QStringList& list) {
        EXPECT_EQ(boundlist::jsonArray(list), madeAfresh(list)) << step;
    };
    check("first", a);
    check("the same list again", a);
    check("a copy", asked);
    check("an equal list of its own", QStringList{s("S01"), s("S02")});
    check("another", b);
    check("the first again", a);
    check("a third, the older one dropped", c);
    check("the one dropped asked again", b);
    a[0] = s("S09");
    check("changed in place after it was asked", a);
    a.removeFirst();
    check("shortened", a);
    a << s("S02");
    check("the same size again, other texts", a);
    check("empty", QStringList());
    check("the copy taken before the changes", asked);
}

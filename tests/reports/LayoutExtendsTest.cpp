// A layout that extends another: bands laid over the base's, fields replaced or removed
// by id, named parts switched off (the layout's switch winning over its base's), a chain
// of bases, and a loop or a missing base refused; the result parses as a layout.
#include "reports/LayoutExtends.h"
#include "reports/ReportLayout.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <map>

namespace {

// Reads the literal as UTF-8, so accented text such as the loop message compares correctly with
// what the resolver reports.
QString s(const char* t) { return QString::fromUtf8(t); }

// Each key is the name an "extends" can ask for. The "Estado" field has no id, so "replace" cannot
// reach it and only its part, "heading", switches it. loop_a and loop_b name each other, and
// orphan names a layout with no entry here.
std::map<QString, QByteArray> layouts = {
    {s("base"), R"({"page": {"size": "Letter"},
                   "title": {"height": 10, "fields": [
                      {"id": "name", "variable": "vpbc_nomempresa", "x": 0, "y": 0, "width": 100},
                      {"id": "logo", "picture": "vlcc_logo", "x": 150, "y": 0, "width": 30, "height": 10, "part": "logo"},
                      {"text": "Estado", "x": 0, "y": 5, "width": 50, "part": "heading"}]},
                   "detail": {"height": 5, "fields": [{"column": "descripci", "x": 0, "y": 0, "width": 80}]},
                   "parts": {"heading": false}})"},
    {s("child"), R"({"extends": "base",
                    "detail": {"height": 6, "fields": [{"column": "saldo", "x": 0, "y": 0, "width": 30}]},
                    "replace": {"name": {"text": "COOPERATIVA", "x": 0, "y": 0, "width": 100}},
                    "parts": {"logo": false, "heading": true}})"},
    {s("grandchild"), R"({"extends": "child", "replace": {"name": null}})"},
    {s("loop_a"), R"({"extends": "loop_b"})"},
    {s("loop_b"), R"({"extends": "loop_a"})"},
    {s("orphan"), R"({"extends": "nowhere"})"},
};

// Stands in for the store of layouts: an unknown name fills the error, if one was passed, and
// gives nullopt. The orphan test compares this message word for word.
const LayoutJsonReader reader = [](const QString& name, QString* error) -> std::optional<QJsonObject> {
    const auto it = layouts.find(name);
    if (it == layouts.end()) {
        if (error) *error = s("no existe ") + name;
        return std::nullopt;
    }
    // Parse errors are not checked here: malformed JSON in the map would come back as an empty
    // object and show up later as missing fields, not as a reader error.
    return QJsonDocument::fromJson(it->second).object();
};

// Gives one entry per title field in array order, so a test sees position as well as presence: the
// text if there is one, else the word "picture", else the variable's name.
QStringList titleTexts(const QJsonObject& layout) {
    QStringList out;
    for (const auto& f : layout.value(s("title")).toObject().value(s("fields")).toArray()) {
        const QJsonObject o = f.toObject();
        out << (o.contains(s("text")) ? o.value(s("text")).toString()
                                      : o.contains(s("picture")) ? s("picture") : o.value(s("variable")).toString());
    }
    return out;
}

TEST(LayoutExtends, BandsReplacedFieldsByIdAndPartsSwitched) {
    QString error;
    const auto base = resolveLayoutJson(s("base"), reader, &error);
    ASSERT_TRUE(base) << error.toStdString();
    // The base extends nothing, yet its own "parts" still apply: of its three title fields,
    // "Estado" drops out.
    EXPECT_EQ(titleTexts(*base), (QStringList{s("vpbc_nomempresa"), s("picture")})) << "the heading part is off";

    const auto child = resolveLayoutJson(s("child"), reader, &error);
    ASSERT_TRUE(child) << error.toStdString();
    // The replacement takes the place of "name" at the front, the logo goes, and the child's true
    // for "heading" beats the base's false, which brings "Estado" back.
    EXPECT_EQ(titleTexts(*child), (QStringList{s("COOPERATIVA"), s("Estado")})) << "logo off, heading on again";
    const QJsonArray detail = child->value(s("detail")).toObject().value(s("fields")).toArray();
    // Bands joined instead of replaced would give two fields here, descripci and saldo. The assert
    // also guards the index below.
    ASSERT_EQ(detail.size(), 1);
    EXPECT_EQ(detail[0].toObject().value(s("column")).toString(), s("saldo")) << "the band replaced whole";
    EXPECT_TRUE(child->value(s("page")).isObject()) << "the base's page kept";

    const auto grandchild = resolveLayoutJson(s("grandchild"), reader, &error);
    ASSERT_TRUE(grandchild) << error.toStdString();
    // The child's replacement for "name" carries no id of its own, yet the null must still find
    // that field. The grandchild has no "parts", so the child's switches stay in force: logo off,
    // heading on.
    EXPECT_EQ(titleTexts(*grandchild), QStringList{s("Estado")}) << "a field removed by id two levels down";

    // What is resolved parses as a layout: no id, part or switch is left.
    QString why;
    EXPECT_TRUE(ReportLayout::fromJson(s("child"), QJsonDocument(*child).toJson(), &why)) << why.toStdString();
}

TEST(LayoutExtends, ALoopOrAMissingBaseIsRefused) {
    QString error;
    EXPECT_FALSE(resolveLayoutJson(s("loop_a"), reader, &error));
    EXPECT_TRUE(error.contains(s("se extiende a sí mismo"))) << error.toStdString();
    EXPECT_FALSE(resolveLayoutJson(s("orphan"), reader, &error));
    // Equality, not contains: the reader's message must arrive unaltered, and it must overwrite
    // the loop message left in the same string.
    EXPECT_EQ(error, s("no existe nowhere"));
}

}  // namespace

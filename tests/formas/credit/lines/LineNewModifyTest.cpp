// What new and modify open on the credit-line screen, on small stored lines read as the
// screen reads them: the table's fixed rules checked from its own data, one case per
// family of its conditional rules, the days base against the line's loans and requests,
// and a new line's start (its lists with no choice, its inherited values).
#include "LineRuleScript.h"
#include "TestDb.h"

#include "formas/credit/lines/LineNewModify.h"
#include "formas/credit/lines/LineStore.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace linetest;
using Kind = line::OpenRule::Kind;

const Value kOn = qint64(1);
const Value kOff = qint64(0);
const QString kCode = QStringLiteral("0000000015");

class LineNewModifyTest : public DbTest {
protected:
    // Stores a line with these columns, reads it as the screen does and opens it.
    std::unique_ptr<LineRuleScript> open(line::LineMode mode, std::vector<std::pair<const char*, const char*>> columns = {},
                                         const char* client = "0001", const LineProbes& probes = {}) {
        QStringList names = {QStringLiteral("ccodigolin"), QStringLiteral("cdetalleli")};
        Params values = {kCode, QStringLiteral("Vivienda")};
        for (const auto& [c, v] : columns) {
            names << QString::fromLatin1(c);
            values.push_back(QString::fromLatin1(v));
        }
        QStringList marks;
        for (int i = 0; i < names.size(); ++i) marks << QStringLiteral("?");
        EXPECT_TRUE(conn().exec(QStringLiteral("DELETE FROM crcodlinea")));
        EXPECT_TRUE(conn().exec(
            QStringLiteral("INSERT INTO crcodlinea (%1) VALUES (%2)").arg(names.join(u','), marks.join(u',')), values))
            << conn().lastError().toStdString();
        auto s = std::make_unique<LineRuleScript>(Installation::fixed(QString::fromLatin1(client)), probes, mode);
        s->env.db = &conn();
        Cursor row;
        EXPECT_TRUE(LineStore(conn(), s->list).read(kCode, &row));
        line::decodeRow(s->list, row, s->view, {});
        s->stored = s->view;
        s->stored.setChangeHook({});
        if (mode == line::LineMode::Modify) effects = line::openForModify(s->view, s->env);
        else line::openForNew(s->view, s->env);
        return s;
    }
    line::OpenEffects effects;
};

// The rule that decides a field's lock in the end: the last of the table's rows touching
// the field that sets its lock, in the order of the steps.
std::map<QString, const line::OpenRule*> lastLockRules(bool fresh) {
    std::map<QString, std::pair<int, const line::OpenRule*>> last;
    int order = 0;
    for (const line::OpenRow& row : line::openTable()) {
        const line::OpenRule& r = fresh ? row.fresh : row.modify;
        ++order;
        if (r.kind == Kind::Untouched || r.kind == Kind::SetIf || r.kind == Kind::Hidden) continue;
        const int at = r.step * 1000 + order;
        for (const QString& f : row.fields)
            if (!last.count(f) || last[f].first < at) last[f] = {at, &r};
    }
    std::map<QString, const line::OpenRule*> out;
    for (const auto& [f, v] : last) out[f] = v.second;
    return out;
}

// Every field whose last rule is a fixed lock or open ends so, for a new line and on
// modify; the fields the table does not name are open.
TEST_P(LineNewModifyTest, FixedRulesOfTheTableHold) {
    for (bool fresh : {false, true}) {
        SCOPED_TRACE(fresh ? "new" : "modify");
        auto s = open(fresh ? line::LineMode::New : line::LineMode::Modify);
        int checked = 0;
        for (const auto& [field, rule] : lastLockRules(fresh)) {
            if (rule->kind != Kind::Open && rule->kind != Kind::Locked) continue;
            // Keys of controls that are no column of this installation are left to the screen.
            if (!s->view.field(field)) continue;
            EXPECT_EQ(s->view.locked(field), rule->kind == Kind::Locked) << field.toStdString();
            if (rule->value) EXPECT_EQ(s->view.value(field), *rule->value) << field.toStdString();
            ++checked;
        }
        EXPECT_GT(checked, 20);
        for (const char* untouched : {"cdetalleli", "cprefijoli", "nmontomaxi", "cmuesdispo", "ccongeprod"})
            EXPECT_FALSE(s->view.locked(QString::fromLatin1(untouched))) << untouched;
    }
}

// One stored line per family of conditional rules, on modify: stored columns -> states.
TEST_P(LineNewModifyTest, ConditionalRulesOnModify) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> stored;
        std::vector<FieldState> expect;
        QStringList messages;
        const char* client = "0001";
        LineProbes probes = {};
    };
    LineProbes guarantor;
    guarantor.ccapacfiad = true;
    const std::vector<Case> cases = {
        {"open while a box is ticked",
         {{"ccapacpago", "S"}, {"cnvecescap", "N"}, {"cajustacuo", "S"}, {"cvalcancuo", "S"}},
         {{"nporccapag", {}, false}, {"ncapacmini", {}, false}, {"nvecescapa", {}, true}, {"ccoddeducc", {}, false},
          {"nvalcancuo", {}, false}}},
        {"locked and emptied without it",
         {{"ccapacpago", "N"}, {"ncapacmini", "500"}, {"centregfac", "N"}, {"ndiasenfac", "9"}},
         {{"nporccapag", {}, true}, {"ncapacmini", Decimal(), true}, {"ndiasenfac", qint64(0), true}}},
        {"global availability", {{"cdiscreglo", "S"}}, {{"cdispfiado", {}, true}, {"cantiasoci", {}, false}}},
        {"no global availability", {{"cdiscreglo", "N"}}, {{"cdispfiado", {}, false}, {"cantiasoci", {}, true}}},
        {"a revolving line computes with the level instalment",
         {{"ccrerevolu", "S"}, {"cmodcalcin", "CD"}},
         {{"cmodcalcin", QStringLiteral("CN"), true}, {"ccrerevolu", kOn, true}, {"cenfovivie", {}, true}}},
        {"a line without interest has none of the rate or advance options",
         {{"cmodcalcin", "ST"}, {"cintereflu", "S"}, {"ctasarevis", "S"}, {"ccanceinte", "S"}, {"cintfinmes", "S"},
          {"cmodpriabo", "S"}, {"ccuotxadel", "S"}, {"cintecuota", "S"}},
         {{"cintereflu", kOff, true}, {"ctasarevis", kOff, true}, {"cintecuota", kOff, true}, {"ccanceinte", kOff, false},
          {"ccuotxadel", kOff, false}, {"cmodpriabo", kOff, false}, {"ctasasegpr", {}, true}}},
        {"programmed disbursements on a revolving line are refused",
         {{"ccrerevolu", "S"}, {"cdesemprog", "S"}},
         {{"cdesemprog", kOff}, {"cenfovivie", kOff, true}, {"cincreprau", {}, false}},
         {line::kRevolvingNoProgrammed}},
        {"programmed disbursements disburse at zero",
         {{"cdesemprog", "S"}, {"cincreprau", "S"}},
         {{"cenfovivie", kOn, true}, {"cincreprau", kOff, true}}},
        {"quick modality: the request numbering closed",
         {{"cmodalidad", "R"}, {"cincresoli", "S"}, {"nnumsolaut", "3"}},
         {{"nconsecsol", {}, true}, {"cincresoli", kOff, true}, {"nnumsolaut", qint64(0), true}, {"cvalcrefec", {}, false},
          {"nperiorevi", {}, false}}},
        {"quick modality at client 0114: open",
         {{"cmodalidad", "R"}, {"cincresoli", "S"}, {"nnumsolaut", "3"}},
         {{"nconsecsol", {}, false}, {"cincresoli", kOn, false}, {"nnumsolaut", qint64(3), false}},
         {},
         "0114"},
        {"guarantor fields need a maximum of guarantors",
         {{"nfiadormax", "2"}, {"ncanfiacru", "0"}},
         {{"cvalfianza", {}, false}, {"ncanfianza", {}, false}, {"ncanfiacru", {}, true}}},
        {"the linked benefit follows the stored link", {{"cligabenef", "S"}}, {{"ccodbenlig", {}, false}}},
        {"accounts kept per line stay locked when the parameters say so",
         {{"cusaaprcxp", "S"}},
         {{"ccuentinte", {}, true}, {"cmdccuentinte", {}, true}, {"cctaaprcxp", {}, true}, {"clineliqui", {}, false},
          {"txtdesccuentinte", {}, true}}},
        {"the surplus box is client 0186's", {}, {{"cverexcede", {}, false, true}}, {}, "0186"},
        {"and hidden elsewhere", {}, {{"cverexcede", {}, true, false}}},
        {"the provider account follows its collection box last",
         {{"cvalidreca", "S"}},
         {{"ccuentprov", {}, false}, {"cmdccuentprov", {}, false}},
         {},
         "0374"},
        {"the guarantor capacity amount follows its switch", {{"ccapacfiad", "N"}}, {{"ncappagfia", {}, true}}, {}, "0143",
         guarantor},
        {"without the switch the amount stands alone", {}, {{"ncappagfia", {}, false}}, {}, "0143"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = open(line::LineMode::Modify, c.stored, c.client, c.probes);
        for (const FieldState& f : c.expect) EXPECT_TRUE(s->has({f}));
        EXPECT_EQ(s->dialogs.texts(), c.messages);
    }
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE coparametr SET cmodctacon = 'S'")));
    auto s = open(line::LineMode::Modify, {{"cusaaprcxp", "S"}, {"cpermliqui", "N"}, {"nincreliqu", "2"}});
    EXPECT_TRUE(s->has({{"ccuentinte", {}, false}, {"cmdccuentinte", {}, false}, {"cctaaprcxp", {}, false},
                        {"clineliqui", {}, true}, {"nincreliqu", Decimal(), true}}));
}

// The days base cannot change under the line's loans or requests in process, nor when they
// cannot be read; a request moved to history does not count.
TEST_P(LineNewModifyTest, DaysBaseOnModifyAgainstLoansAndRequests) {
    struct Case {
        const char* name;
        const char* insert;
        const char* renamed;
        bool locked;
    };
    const Case cases[] = {
        {"nothing", nullptr, nullptr, false},
        {"a request in history only", "INSERT INTO crhsolicre (cnumsolici, ccodigolin) VALUES ('H1', '0000000015')", nullptr,
         false},
        {"a request", "INSERT INTO crsolicred (cnumsolici, ccodigolin) VALUES ('S1', '0000000015')", nullptr, true},
        {"a loan", "INSERT INTO crprestamo (cnumoperac, ccodigolin) VALUES ('VIVI1', '0000000015')", nullptr, true},
        {"the loans cannot be read", nullptr, "crprestamo", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* t : {"crhsolicre", "crsolicred", "crprestamo"})
            ASSERT_TRUE(conn().exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t))));
        if (c.insert) ASSERT_TRUE(conn().exec(QString::fromLatin1(c.insert)));
        if (c.renamed) ASSERT_TRUE(conn().exec(QStringLiteral("ALTER TABLE %1 RENAME TO zz_%1").arg(QString::fromLatin1(c.renamed))));
        auto s = open(line::LineMode::Modify, {}, "0329");
        EXPECT_TRUE(s->has({{"nddiasbase", {}, c.locked}}));
        EXPECT_EQ(effects.tips.value(QStringLiteral("nddiasbase")), c.locked ? line::kDaysBaseTip : QString());
        if (c.renamed) ASSERT_TRUE(conn().exec(QStringLiteral("ALTER TABLE zz_%1 RENAME TO %1").arg(QString::fromLatin1(c.renamed))));
    }
}

// A new line starts from nothing of the line shown before: its lists with no choice, its
// interest return unticked, priority 0 locked, agreement type 4; revolving parameters give
// the level instalment locked with the growing instalment and zero disbursements off.
TEST_P(LineNewModifyTest, ANewLineStartsFromTheParameters) {
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE crparametr SET ccrerevolu = 'S', cmodcalcin = 'CD', cdiscreglo = 'S'")));
    auto s = open(line::LineMode::New,
                  {{"ccodmoneda", "01"}, {"ccodiclasi", "001"}, {"ccodactivi", "0001"}, {"clineliqui", "0000000020"},
                   {"ccoddeducc", "0002"}, {"cdevolinte", "S"}, {"nprioridad", "5"}, {"ccuotacrec", "S"}});
    EXPECT_TRUE(s->has({{"ccodmoneda", QString(), false}, {"ccodiclasi", QString()}, {"ccodactivi", QString()},
                        {"clineliqui", QString()}, {"ccoddeducc", QString(), false}, {"cdevolinte", kOff, false},
                        {"nprioridad", qint64(0), true}, {"ctipoconve", qint64(4), false}, {"ccodprovee", QString(), true},
                        {"cmodcalcin", QStringLiteral("CN"), true}, {"ccuotacrec", kOff, true}, {"cenfovivie", kOff, true},
                        {"cajustarev", {}, true}, {"cdiscreglo", kOn}, {"cdispfiado", kOff, true},
                        {"cantiasoci", {}, false}, {"ccapacpago", kOn}, {"nporccapag", Decimal(), true},
                        {"ctasasegpr", {}, true}, {"cintsumres", {}, {}, false}, {"cvalcrefec", kOff, true},
                        {"cfechaflex", {}, false}}));
    EXPECT_EQ(s->view.takeFocusRequest(), QStringLiteral("ccodigolin"));
    EXPECT_TRUE(s->dialogs.texts().isEmpty());

    ASSERT_TRUE(conn().exec(QStringLiteral("DELETE FROM crparametr")));
    auto missing = open(line::LineMode::New);
    EXPECT_EQ(missing->dialogs.texts(), QStringList{QStringLiteral("No existen los parametros de creditos")});
    EXPECT_TRUE(missing->has({{"nvigensoli", qint64(1)}, {"cmodalidad", QStringLiteral("N")}}));
}

VELNOR_DB_TEST_SUITE(LineNewModifyTest);

}  // namespace

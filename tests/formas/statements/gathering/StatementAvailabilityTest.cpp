// The statement's credit availability on both engines: the lines considered and skipped,
// the global figure computed once for several global lines, the payment-capacity rule
// with and without a global row, a missing member and missing parameters, the routine
// each installation calls, and the K lines from the table function with their frozen
// amount and the columns copied from the first line.
#include "../StatementsTestSupport.h"

#include "formas/statements/gathering/LineAdjustments.h"
#include "formas/statements/selection/StatementRates.h"

using namespace statements;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }
Decimal d(const char* t) { return Decimal::fromString(QString::fromLatin1(t)); }

class StatementAvailabilityTest : public StatementsTest {
protected:
    RunOptions o;
    QStringList messages, calls;

    void SetUp() override {
        StatementsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        o.installation = Installation::fixed({});
        o.workingDate = QDate::currentDate();
        insert(s("asmaestras"), {{s("cidasociad"), s("A1")}, {s("cnombreaso"), s("SOLIS ANA")}, {s("nsalarioas"), d("500000")}});
        if (conn().scalar(s("SELECT COUNT(*) FROM crparametr")).toInt() == 0) insert(s("crparametr"), {{s("ccapacpago"), s("N")}});
    }
    void line(const char* code, const char* global, const char* shows, const char* salary = "0", const char* off = "N") {
        insert(s("crcodlinea"), {{s("ccodigolin"), s(code)}, {s("cdetalleli"), s("Línea ") + s(code)},
                                 {s("cdesactlin"), s(off)}, {s("cmuesdispo"), s(shows)}, {s("cdiscreglo"), s(global)},
                                 {s("ndispxsala"), d(salary)}, {s("ccapacpago"), s("N")}, {s("cdistiempo"), s("N")}});
    }
    void items(const char* code) {
        insert(s("crdispxlin"), {{s("ccodigolin"), s(code)}, {s("cproductos"), s("0001")}, {s("npordispon"), d("50")}});
    }
    StatementAvailability availability() {
        StatementAvailability a(conn(), o, [&](const QString& text, const QString& title) { messages << title + s(": ") + text; });
        // Global lines answer a global row; L2 is limited by the payment capacity.
        a.setCompute([&](const QString& routine, const QString&, const QString& line, Cursor* rows) {
            calls << routine + s(" ") + line;
            *rows = Cursor({s("cdetalleli"), s("ndispo"), s("ccomenta"), s("cdispo")});
            if (line.startsWith(QLatin1Char('G'))) rows->append({QString(), d("900"), QString(), s("GLO")});
            if (line == QLatin1String("L1")) rows->append({QString(), d("100"), QString(), s("LIN")});
            if (line == QLatin1String("L2")) {
                rows->append({QString(), d("50"), s(" POR CAPACIDAD DE PAGO"), s("LIN")});
                rows->append({QString(), d("900"), QString(), s("GLO")});
            }
            return line != QLatin1String("L9");
        });
        return a;
    }
    static QStringList shape(const std::vector<AvailabilityRow>& rows) {
        QStringList out;
        for (const AvailabilityRow& r : rows) out << r.cdispo + s(" ") + r.ccodigolin + s(" ") + r.cdetalleli + s(" ") + r.ndispo.toString(0);
        return out;
    }
};

TEST_P(StatementAvailabilityTest, LinesConsideredAndTheGlobalFigureOnce) {
    line("G2", "S", "N");
    line("G1", "S", "N");
    line("G3", "S", "S");
    items("G3");
    line("L1", "N", "S");
    items("L1");
    line("L2", "N", "S");
    items("L2");
    line("L3", "N", "N", "10");   // considered by its salary share, skipped: it shows nothing
    line("L4", "N", "S", "0", "S");   // deactivated
    items("L4");
    line("L5", "N", "S");         // shows, but has no items and no salary share
    line("L9", "N", "S");         // its computation fails: left out
    items("L9");
    StatementAvailability a = availability();
    a.startBlock({s("A1")});
    std::vector<AvailabilityRow> rows;
    ASSERT_TRUE(a.met_calcdispo(s("A1"), rows));
    EXPECT_EQ(calls, (QStringList{s("Fun_DisponCred_EstadoCta G1"), s("Fun_DisponCred_EstadoCta L1"),
                                  s("Fun_DisponCred_EstadoCta L2"), s("Fun_DisponCred_EstadoCta L9")}))
        << "one computation for the three global lines";
    EXPECT_TRUE(a.prp_caldispo());
    // L2's own figure is limited by capacity, and the global row is already there.
    EXPECT_EQ(shape(rows), (QStringList{s("GLO G1 DISPONIBILIDAD GLOBAL 900"), s("LIN L1 Línea L1 100")}));
    EXPECT_TRUE(messages.isEmpty());

    // Without global lines the capacity rule puts the global row in L2's place; a new run
    // reads the lines again.
    ASSERT_TRUE(conn().exec(s("UPDATE crcodlinea SET cdesactlin = 'S' WHERE cdiscreglo = 'S'")));
    calls.clear();
    StatementAvailability again = availability();
    again.startBlock({s("A1")});
    ASSERT_TRUE(again.met_calcdispo(s("A1"), rows));
    EXPECT_FALSE(again.prp_caldispo());
    EXPECT_EQ(shape(rows), (QStringList{s("LIN L1 Línea L1 100"), s("GLO L2 DISPONIBILIDAD GLOBAL 900")}));
}

TEST_P(StatementAvailabilityTest, MissingMemberOrParametersAndNoLine) {
    StatementAvailability a = availability();
    a.startBlock({s("A1"), s("ZZ")});
    std::vector<AvailabilityRow> rows{AvailabilityRow{}};
    EXPECT_TRUE(a.met_calcdispo(s("A1"), rows)) << "no line considered: true";
    EXPECT_TRUE(rows.empty());
    EXPECT_FALSE(a.met_calcdispo(s("ZZ"), rows));
    EXPECT_EQ(messages, (QStringList{s("Mensaje del sisetma: No existe información para ese asociado")}));
    ASSERT_TRUE(conn().exec(s("DELETE FROM crparametr")));
    a.startBlock({s("A1")});
    EXPECT_FALSE(a.met_calcdispo(s("A1"), rows));
    EXPECT_EQ(messages.last(), s("mensaje del sisetma: No existe información de parametros de credito"));
}

TEST(StatementAvailabilityRoutine, ByInstallation) {
    struct Case {
        const char* client;
        bool global;
        const char* routine;
    };
    const Case cases[] = {{"0010", true, "fun_generadispo"},  {"0010", false, "Fun_DisponCred_EstadoCta"},
                          {"025801", true, "fun_generadispo"}, {"0094", false, "fun_generadispo"},
                          {"0112", true, "fun_generadispo"},  {"0001", true, "Fun_DisponCred_EstadoCta"}};
    for (const Case& c : cases)
        EXPECT_EQ(availabilityRoutineFor(Installation::fixed(QString::fromLatin1(c.client)), c.global), QString::fromLatin1(c.routine))
            << c.client;
}

TEST_P(StatementAvailabilityTest, KLinesFromTheTableFunction) {
    // Two lines by salary share: 10 % and 5 % of 500,000.
    line("S1", "N", "S", "10");
    line("S2", "N", "S", "5");
    insert(s("crcongedis"), {{s("cidasociad"), s("A1")}, {s("ccodigolin"), s("S1")}, {s("nmtocongel"), d("1234")},
                             {s("ccongetota"), s("N")}});
    o.sections.availability = o.sections.frozenAvailability = true;
    StatementRates rates(conn(), RateColumn::Buying);
    LineAdjustments adjust(conn(), o, rates, [&](const QString& text, const QString& title) { messages << title + s(": ") + text; });
    MemberStatement m;
    m.vpbc_codigo = s("A1");
    StatementLine first;
    first.tipo_a = first.tipo_b = s("X");
    first.moneda = s("Colones");
    first.deducc = s("99");
    m.lines = {first};
    ASSERT_TRUE(adjust.startBlock({s("A1")}) && adjust.adjust(m)) << messages.join(s("|")).toStdString();
    ASSERT_EQ(m.lines.size(), 3u);
    const StatementLine& k1 = m.lines[1];
    const StatementLine& k2 = m.lines[2];
    EXPECT_EQ(k1.aso, s("A1K"));
    EXPECT_EQ(k1.tipo_a + k1.tipo_b, s("KK"));
    EXPECT_EQ(k1.descripci, s("Línea S1"));
    EXPECT_EQ(k1.operacion, s("LIN"));
    EXPECT_EQ(k1.amortiza, d("50000"));
    EXPECT_EQ(k1.intercor, d("10")) << "the availability percentage";
    EXPECT_EQ(k1.moneda, s("Colones")) << "copied from the first line";
    EXPECT_EQ(k1.amorti, d("1234")) << "the frozen amount";
    EXPECT_EQ(k2.amortiza, d("25000"));
    EXPECT_EQ(k2.amorti, Decimal()) << "the same product and kind as the line before: blanked";

    // A failed frozen-availability read ends the run with its message.
    ASSERT_TRUE(conn().exec(s("DROP TABLE crcongedis")));
    EXPECT_FALSE(adjust.startBlock({s("A1")}));
    EXPECT_EQ(messages.last(), s("Mensaje del Sistema: Inconsistencia al seleccionar Disponible Congelado."));
}

VELNOR_DB_TEST_SUITE(StatementAvailabilityTest);

}  // namespace

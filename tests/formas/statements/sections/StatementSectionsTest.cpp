// The beneficiary, bank-account, certificate and request sections on both engines,
// against the record's table of what each line type fills; identical lines merged within
// each member and the order by mode and format.
#include "../StatementsTestSupport.h"

#include "formas/statements/sections/StatementSections.h"

using namespace statements;

namespace {

// Seeds a small database with one well-furnished member, A1, and a second, B2, then runs
// sectionLoader and checks the statement lines it leaves in a map keyed by member. A test sets its
// choices in RunOptions, loads, and compares first the order of the lines and then their columns.
// The fixture's SetUp supplies the shared rows; a test that needs more inserts them, or drops a
// table, before it loads. A recording supplement stands in for the pension and previous-closing
// sources, so that the moment each is asked can be checked too.
QString s(const char* t) { return QString::fromUtf8(t); }
// Amounts are written as text so that a value such as 31.25 reaches Decimal without passing
// through a double.
Decimal d(const char* t) { return Decimal::fromString(QString::fromLatin1(t)); }
// Midnight date-times, the form in which the date columns are inserted; the checks then compare
// against a plain QDate or a formatted day.
QDateTime day(int y, int m, int dd) { return QDateTime(QDate(y, m, dd), QTime(0, 0)); }

// Rows are chosen so that each has a visible effect or must visibly be left out. Changing one here
// shifts the expected orders and counts in several tests below.
class StatementSectionsTest : public StatementsTest {
protected:
    void SetUp() override {
        StatementsTest::SetUp();
        // Returning from the base SetUp does not stop this one, so a skipped or failed set-up has
        // to be tested for before any insert runs.
        if (IsSkipped() || HasFatalFailure()) return;
        insert(s("asparentes"), {{s("ccodparent"), s("01")}, {s("cdescparen"), s("Hija")}});
        // The runs of spaces in the name are deliberate: the line is expected to read SOLIS MORA
        // LUCIA, with single spaces.
        insert(s("asfamibene"), {{s("cidasociad"), s("A1")}, {s("cidfamiben"), s("F1")}, {s("ccodparent"), s("01")},
                                 {s("cnombrfabe"), s("SOLIS       MORA        LUCIA")}, {s("cindibenef"), s("S")},
                                 {s("nporcbenef"), d("50")}});
        // F2 has cindibenef N and must give no line, which is why one Y line is expected for A1
        // and not two.
        insert(s("asfamibene"), {{s("cidasociad"), s("A1")}, {s("cidfamiben"), s("F2")}, {s("cindibenef"), s("N")}});
        insert(s("astipoctas"), {{s("ctipoctaba"), s("01")}, {s("cdesctipob"), s("Ahorros")}});
        insert(s("asinstbanc"), {{s("ccodbanca"), s("01")}, {s("cnombinstb"), s("Banco Nacional")}});
        insert(s("asctasbanc"), {{s("cidasociad"), s("A1")}, {s("cctabancas"), s("100-1")}, {s("ctipoctaba"), s("01")},
                                 {s("ccodbanca"), s("01")}, {s("ccodmoneda"), s("001")}});
        insert(s("ivpuestbol"), {{s("ccodpuesto"), s("P1")}, {s("cdespuesto"), s("Puesto central")}});
        // The account leads to the post: certificate C-1 names CTA1, CTA1 names P1, and P1's text,
        // Puesto central, is expected as the certificate's des_grupo.
        insert(s("ivcuenpues"), {{s("ccuepuesto"), s("CTA1")}, {s("ccodpuesto"), s("P1")}});
        insert(s("ivcerdeppl"), {{s("cidasociad"), s("A1")}, {s("ccuepuesto"), s("CTA1")}, {s("ccodmoneda"), s("001")},
                                 {s("cnuminvers"), s("C-1")}, {s("cestinvers"), s("I")}, {s("nmontoinve"), d("5000")},
                                 {s("ntasainter"), d("7.5")}, {s("dfechinver"), day(2026, 1, 10)}, {s("dfechvenci"), day(2026, 7, 10)}});
        // Inserted as 02, 01, 03 so that coupons read in insertion order would fail the order
        // check. The second character of seq marks only coupon 01 as I; the other two are N.
        for (const char* seq : {"02", "01", "03"})
            insert(s("ivcupcerdp"), {{s("ccuepuesto"), s("CTA1")}, {s("ccodmoneda"), s("001")}, {s("cnuminvers"), s("C-1")},
                                     {s("nnumcupon"), s(seq).toInt()}, {s("cconseccup"), s(seq)},
                                     {s("cnumecupon"), s("K") + s(seq)}, {s("nmontinter"), d("31.25")},
                                     {s("cestacupon"), s(seq[1] == '1' ? "I" : "N")}, {s("dfechavenc"), day(2026, 2, 10)}});
        insert(s("crclasilin"), {{s("ccodiclasi"), s("001")}, {s("cdetaclasi"), s("Vivienda")}});
        insert(s("crcodlinea"), {{s("ccodigolin"), s("L1")}, {s("cdetalleli"), s("Hipotecario")}, {s("ccodiclasi"), s("001")},
                                 {s("ccodmoneda"), s("001")}});
        // Statuses 6, 1 and 3, again out of order. With requestStatus 3, R6 comes as the P line
        // and R3 as the S line, while R1 must not appear.
        for (const auto& [number, status] : {std::pair{"R6", 6}, std::pair{"R1", 1}, std::pair{"R3", 3}})
            insert(s("crsolicred"), {{s("cnumsolici"), s(number)}, {s("cidasociad"), s("A1")}, {s("ccodigolin"), s("L1")},
                                     {s("nstatusoli"), status}, {s("cnumoperac"), s(number)}, {s("nmontoapro"), d("1000")},
                                     {s("ncuotapres"), d("50")}, {s("ntasainter"), d("12")}, {s("nnumcuotas"), 24},
                                     {s("dfechavenc"), day(2028, 1, 1)}});
        // Another member's rows never reach A1's statement.
        insert(s("ivcerdeppl"), {{s("cidasociad"), s("B2")}, {s("ccuepuesto"), s("CTA1")}, {s("ccodmoneda"), s("001")},
                                 {s("cnuminvers"), s("C-9")}, {s("cestinvers"), s("N")}, {s("nmontoinve"), d("1")},
                                 {s("dfechinver"), day(2026, 1, 10)}, {s("dfechvenci"), day(2026, 7, 10)}});
    }
    // Loads A1 and B2 together whichever one is asked for, so these checks also cover a block of
    // two members. A failed load is reported without stopping the test, and a member without an
    // entry gives an empty vector, so callers check the size before indexing.
    std::vector<StatementLine> lines(const RunOptions& o, const QString& member = QStringLiteral("A1")) {
        std::map<QString, std::vector<StatementLine>> out;
        QString error;
        EXPECT_TRUE(sectionLoader(conn(), o)({QStringLiteral("A1"), QStringLiteral("B2")}, {}, out, &error)) << error.toStdString();
        return out[member];
    }
    // Every column a line does not fill for its type holds its typed empty value.
    static void expectOnlyItsColumns(const StatementLine& line) {
        // An empty tipo_a has no first character to read, so it is looked up as a null QChar.
        const QChar type = line.tipo_a.isEmpty() ? QChar() : line.tipo_a[0];
        const QStringList filled = filledColumns(type);
        for (const LineColumn& c : lineColumns()) {
            // Filled columns are skipped without looking at their values; a wrong value in one of
            // them is caught only by the explicit checks in the tests.
            if (filled.contains(QString::fromLatin1(c.name))) continue;
            EXPECT_EQ(c.get(line), emptyValue(c)) << "type " << type.toLatin1() << " column " << c.name;
        }
    }
};

TEST_P(StatementSectionsTest, EachSectionFillsItsTypesColumns) {
    RunOptions o;
    o.sections.beneficiaries = o.sections.bankAccounts = o.sections.requests = true;
    // Picks R3 for the S line. The P line for R6 does not depend on it: other tests get that line
    // without asking for requests.
    o.sections.requestStatus = 3;
    const std::vector<StatementLine> got = lines(o);
    QStringList types;
    for (const StatementLine& l : got) {
        types << l.aso;
        expectOnlyItsColumns(l);
    }
    // Balance mode, other formats: by type, aso, group, member, request mark, line.
    EXPECT_EQ(types, (QStringList{s("A1P"), s("A1S"), s("A1T"), s("A1V"), s("999999999Y")}));
    // Stops the test here on a wrong count, because the checks below index up to got[4].
    ASSERT_EQ(got.size(), 5u);
    // The Y line is last because type is compared before aso; by aso alone, 999999999Y would sort
    // ahead of A1P.
    const StatementLine& y = got[4];
    EXPECT_EQ(y.familiar, "SOLIS MORA LUCIA");
    EXPECT_EQ(y.parentesco, "01 Hija");
    EXPECT_EQ(y.asociado, "");
    EXPECT_EQ(y.nporcbenef, d("50"));
    const StatementLine& p = got[0];
    EXPECT_EQ(p.solcre, "S");
    EXPECT_EQ(p.operacion, "R6");
    EXPECT_EQ(p.descripci, "Hipotecario");
    EXPECT_EQ(p.des_grupo, "Vivienda");
    EXPECT_EQ(p.dfechavenc, QDate(2028, 1, 1));
    EXPECT_EQ(got[1].solcre, "N");
    EXPECT_EQ(got[1].operacion, "R3");
    // Coupons were not asked for, so the certificate gives a single line, and its three coupon
    // rows show only as the count in nnumcupone.
    const StatementLine& t = got[2];
    EXPECT_EQ(t.principal, d("5000"));
    EXPECT_EQ(t.status, "Impreso");
    // Day comes first: the start of 2026-01-10 reads 10/01/2026 and the end of 2026-07-10 reads
    // 10/07/2026.
    EXPECT_EQ(t.fecha_form, "10/01/2026");
    EXPECT_EQ(t.fecha, "10/07/2026");
    EXPECT_EQ(t.des_grupo, "Puesto central");
    EXPECT_EQ(t.nnumcupone, d("3"));
    const StatementLine& v = got[3];
    EXPECT_EQ(v.operacion, "100-1");
    EXPECT_EQ(v.descripci, "Ahorros");
    EXPECT_EQ(v.cdescripci, "Banco Nacional");
    EXPECT_EQ(v.cnumecupon, QString());
}

// A block none of whose members has a row in any section (every section read, none
// filled): no lines, in balance and movement mode.
TEST_P(StatementSectionsTest, ABlockWithoutRowsHasNoLines) {
    for (const int mode : {2, 1}) {
        SCOPED_TRACE(mode);
        RunOptions o;
        o.sections.beneficiaries = o.sections.bankAccounts = o.sections.requests = o.sections.guarantees = true;
        o.sections.vpbc_opcion = mode;
        o.sections.movementsFrom = QDate(2026, 1, 1);
        o.sections.movementsTo = QDate(2026, 12, 31);
        std::map<QString, std::vector<StatementLine>> out;
        QString error;
        // Neither Z8 nor Z9 is seeded, and having no rows must count as success, not as an error.
        ASSERT_TRUE(sectionLoader(conn(), o)({s("Z8"), s("Z9")}, {}, out, &error)) << error.toStdString();
        // Accepts both a map without the member and a member with an empty vector; only an actual
        // line fails.
        for (const auto& [id, lines] : out) EXPECT_TRUE(lines.empty()) << id.toStdString();
    }
}

// Identical rows give one line within a member (an account of the same number and type
// at a second bank of the same name), and never across members: B2's beneficiary row
// equals A1's in every column the line takes (Y lines carry no member), and each keeps it.
TEST_P(StatementSectionsTest, IdenticalLinesMergeWithinAMemberOnly) {
    insert(s("asinstbanc"), {{s("ccodbanca"), s("02")}, {s("cnombinstb"), s("Banco Nacional")}});
    // Differs from the seeded account only in its bank code, which is not printed. Both banks have
    // the same name, so the two rows build equal lines.
    insert(s("asctasbanc"), {{s("cidasociad"), s("A1")}, {s("cctabancas"), s("100-1")}, {s("ctipoctaba"), s("01")},
                             {s("ccodbanca"), s("02")}, {s("ccodmoneda"), s("001")}});
    insert(s("asfamibene"), {{s("cidasociad"), s("B2")}, {s("cidfamiben"), s("F1")}, {s("ccodparent"), s("01")},
                             {s("cnombrfabe"), s("SOLIS       MORA        LUCIA")}, {s("cindibenef"), s("S")},
                             {s("nporcbenef"), d("50")}});
    RunOptions o;
    o.sections.beneficiaries = o.sections.bankAccounts = true;
    for (const int mode : {2, 1}) {
        SCOPED_TRACE(mode);
        o.sections.vpbc_opcion = mode;
        // The dates are set in both passes, so the mode is the only thing that changes between
        // them.
        o.sections.movementsFrom = QDate(2026, 1, 1);
        o.sections.movementsTo = QDate(2026, 12, 31);
        std::map<QString, std::vector<StatementLine>> out;
        QString error;
        ASSERT_TRUE(sectionLoader(conn(), o)({s("A1"), s("B2")}, {}, out, &error)) << error.toStdString();
        const auto asos = [&](const char* member) {
            QStringList got;
            for (const StatementLine& l : out[s(member)]) got << l.aso;
            return got;
        };
        // One A1V although A1 now has two account rows: the second was merged into the first.
        EXPECT_EQ(asos("A1"), (QStringList{s("A1P"), s("A1T"), s("A1V"), s("999999999Y")}));
        // B2T comes from certificate C-9 of the seed. The Y line is B2's own and survives although
        // A1 has an equal one.
        EXPECT_EQ(asos("B2"), (QStringList{s("B2T"), s("999999999Y")}));
    }
}

TEST_P(StatementSectionsTest, CouponsAndTheCertificateStatus) {
    RunOptions o;
    o.sections.coupons = true;
    std::vector<StatementLine> got = lines(o);
    // The load also returns lines of other types, such as A1P, so only the T lines are kept before
    // counting coupons.
    got.erase(std::remove_if(got.begin(), got.end(), [](const StatementLine& l) { return l.tipo_a != u"T"; }), got.end());
    ASSERT_EQ(got.size(), 3u) << "one line per coupon";
    for (const StatementLine& l : got) expectOnlyItsColumns(l);
    EXPECT_EQ(got[0].cconseccup, QStringLiteral("01")) << "coupons last by their consecutive";
    EXPECT_EQ(got[0].principal, d("5000")) << "the amount on the first coupon only";
    // Adding up principal over the coupon lines therefore gives 5000, not 15000.
    EXPECT_TRUE(got[1].principal.isZero());
    EXPECT_EQ(got[0].cestacupon, QStringLiteral("Impreso"));
    EXPECT_EQ(got[1].cestacupon, QStringLiteral("No Impreso"));
    EXPECT_EQ(got[2].cnumecupon, QStringLiteral("K03"));
    EXPECT_EQ(got[0].cdescripci, "Cupón");
    EXPECT_EQ(got[0].nmontinter, d("31.25"));

    RunOptions printed;
    printed.sections.cdpStatus = s("N");
    const std::vector<StatementLine> notPrinted = lines(printed);
    EXPECT_EQ(std::count_if(notPrinted.begin(), notPrinted.end(), [](const StatementLine& l) { return l.tipo_a == u"T"; }), 0);
    EXPECT_EQ(lines(printed, s("B2")).size(), 1u);
}

TEST_P(StatementSectionsTest, AFailedSectionReadIsToldWithOurLineFirst) {
    ASSERT_TRUE(conn().exec(s("DROP TABLE ivcerdeppl")));
    std::map<QString, std::vector<StatementLine>> out;
    QString message;
    // The default options already read the certificates, so dropping that one table is enough to
    // fail the load.
    EXPECT_FALSE(sectionLoader(conn(), RunOptions{})({s("A1")}, {}, out, &message));
    // Only the beginning is compared, since what follows the line break depends on the failure;
    // the table's name is looked for in the log instead.
    EXPECT_TRUE(message.startsWith(s("No se pudieron seleccionar los datos del estado de cuenta.\n"))) << message.toStdString();
    EXPECT_TRUE(logText().contains(s("ivcerdeppl")));
}

// Notes each call in order and adds one Q line to A1, whichever ids it is given.
struct PensionSupplement : StatementSupplements {
    QStringList calls;
    bool pensions(Connection&, const RunOptions&, const QStringList& ids, std::map<QString, std::vector<StatementLine>>& out,
                  QString*) override {
        calls << QStringLiteral("pensions ") + ids.join(u',');
        StatementLine q;
        q.aso = QStringLiteral("A1Q");
        q.tipo_a = q.tipo_b = QStringLiteral("Q");
        q.operacion = QStringLiteral("PV-1");
        out[QStringLiteral("A1")].push_back(q);
        return true;
    }
    // Answers with no statement, so the test sees that the question was asked and the load still
    // succeeds without one.
    std::optional<SectionStatement> previousClosingCredits(const Connection&, const RunOptions&, const QStringList&) override {
        calls << QStringLiteral("previous");
        return std::nullopt;
    }
};

TEST_P(StatementSectionsTest, SupplementsAddThePensionsAndClient0240sPreviousClosing) {
    PensionSupplement supplement;
    std::map<QString, std::vector<StatementLine>> out;
    QString message;
    ASSERT_TRUE(sectionLoader(conn(), RunOptions{}, &supplement)({s("A1")}, {}, out, &message)) << message.toStdString();
    QStringList types;
    for (const StatementLine& l : out[s("A1")]) types << l.tipo_a;
    // The supplement appends Q at the end of whatever A1 holds, yet it is expected between P and
    // T, so its lines are put in order along with the others.
    EXPECT_EQ(types, (QStringList{s("P"), s("Q"), s("T")}));
    // A plain run asks for the pensions only; the previous closing is not consulted.
    EXPECT_EQ(supplement.calls, QStringList{s("pensions A1")});

    RunOptions c0240;
    c0240.installation = Installation::fixed(s("024001"));
    c0240.sections.history = true;
    c0240.sections.closing = QDate(2026, 1, 31);
    // Without this the second load would start from a map still holding the first run's lines.
    out.clear();
    ASSERT_TRUE(sectionLoader(conn(), c0240, &supplement)({s("A1")}, {}, out, &message)) << message.toStdString();
    // The supplement keeps its calls across both loads; mid(1) drops the one made by the first.
    EXPECT_EQ(supplement.calls.mid(1), (QStringList{s("previous"), s("pensions A1")})) << "asked before the loans are read";
}

VELNOR_DB_TEST_SUITE(StatementSectionsTest);

}  // namespace

// The pension contracts as "Q" lines: the member found by installation, contracts
// without a plan or currency left out, and the lines through the run's section loader.
#include "../StatementsTestSupport.h"

#include "formas/statements/sections/StatementSections.h"
#include "formas/statements/supplements/MemberSupplements.h"
#include "formas/statements/supplements/PensionRows.h"

using namespace statements;

namespace {

// Feeds four contracts to pensionLines and checks which member each one lands on, what its line
// holds and what a failed read leaves behind. The fixture's rows are chosen so that each way of
// finding the member gives a different answer. contractsBy reduces the lines to contract numbers
// per member, so that a whole result is compared at once. The column test then takes the same
// contract through ScreenSupplements and sectionLoader.
QString s(const char* t) { return QString::fromUtf8(t); }
Decimal d(const char* t) { return Decimal::fromString(QString::fromLatin1(t)); }

class PensionRowsTest : public StatementsTest {
protected:
    void SetUp() override {
        StatementsTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it is
        // checked again here before touching the database.
        if (IsSkipped() || HasFatalFailure()) return;
        insert(s("comoneda"), {{s("ccodmoneda"), s("002")}, {s("cdescmoned"), s("Dólares")}, {s("csigmoneda"), s("U")}});
        insert(s("astipoplap"), {{s("ccodigopl"), s("PV1")}, {s("cdescripci"), s("Voluntario   ")}});
        // Holder H1 is member 1; holder 5 (a number that is itself member 5's id) is member 9.
        insert(s("ascodpensi"), {{s("nidempresa"), s("H1")}, {s("cidasociad"), s("1")}});
        insert(s("ascodpensi"), {{s("nidempresa"), s("5")}, {s("cidasociad"), s("9")}});
        contract("C1", "H1", "1", "PV1", "002");
        // Currency 001 is not inserted here although this contract's line is expected, so the
        // fixture's database must already hold it.
        contract("C2", "5", "5", "PV1", "001");
        contract("C3", "H1", "1", "XX", "001");    // no such plan: no line
        contract("C4", "H1", "1", "PV1", "999");   // no such currency: no line
    }
    void contract(const char* number, const char* holder, const char* identification, const char* plan, const char* currency) {
        insert(s("aspensionc"), {{s("ccontratop"), s(number)}, {s("nidempresa"), s(holder)},
                                 {s("cidentific"), s(identification)}, {s("ccodigopl"), s(plan)},
                                 {s("ccodmoneda"), s(currency)}, {s("nsaldoantp"), d("100")}, {s("nsaldoactp"), d("150")},
                                 {s("naportesp"), d("40")}, {s("ninteresp"), d("10")}, {s("ntasainte"), d("6.5")},
                                 {s("nretiropvc"), d("3")}, {s("ntraslapvc"), d("2")}});
    }
    std::map<QString, QStringList> contractsBy(const char* client) {
        std::map<QString, std::vector<StatementLine>> out;
        QString error;
        // A function that returns a value cannot use ASSERT_TRUE, so a failed read is recorded and
        // whatever is in out is still returned.
        EXPECT_TRUE(pensionLines(conn(), Installation::fixed(s(client)), {s("1"), s("5"), s("9")}, out, &error))
            << error.toStdString();
        // A member enters got with its first line, so one with an empty list looks the same as one
        // that is absent.
        std::map<QString, QStringList> got;
        for (const auto& [id, lines] : out)
            for (const StatementLine& l : lines) got[id] << l.operacion;
        return got;
    }
};

TEST_P(PensionRowsTest, MemberFoundByInstallation) {
    using Got = std::map<QString, QStringList>;
    // C2 tells the ways apart: its identification and its holder number both give member 5, while
    // ascodpensi leads holder 5 to member 9. C1 drops out when the holder's number is used, as H1
    // is none of the ids asked for.
    EXPECT_EQ(contractsBy("003500"), (Got{{s("1"), {s("C1")}}, {s("5"), {s("C2")}}}));   // by cidentific
    EXPECT_EQ(contractsBy("001000"), (Got{{s("5"), {s("C2")}}}));                        // by the holder's number
    EXPECT_EQ(contractsBy("008200"), (Got{{s("5"), {s("C2")}}}));
    EXPECT_EQ(contractsBy("000100"), (Got{{s("1"), {s("C1")}}, {s("9"), {s("C2")}}}));   // by the holder's member
}

TEST_P(PensionRowsTest, ColumnsOfAContractLine) {
    std::map<QString, std::vector<StatementLine>> out;
    QString error;
    ASSERT_TRUE(pensionLines(conn(), Installation::fixed(s("000100")), {s("1")}, out, &error));
    ASSERT_EQ(out[s("1")].size(), 1u);
    const StatementLine& l = out[s("1")][0];
    EXPECT_EQ(l.aso, s("1Q"));
    EXPECT_EQ(l.tipo_a + l.tipo_b, s("QQ"));
    EXPECT_EQ(l.operacion, s("C1"));
    EXPECT_EQ(l.numerador, s("C1"));
    // The plan's description without its trailing blanks, one blank, then the currency's
    // csigmoneda.
    EXPECT_EQ(l.descripci, s("Voluntario U"));
    EXPECT_EQ(l.moneda, s("Dólares"));
    EXPECT_EQ(l.codmoneda, s("002"));
    EXPECT_EQ(l.principal, d("100"));
    EXPECT_EQ(l.saldo, d("150"));
    EXPECT_EQ(l.amorti, d("40"));
    EXPECT_EQ(l.intere, d("10"));
    EXPECT_EQ(l.tasa, d("6.5"));
    EXPECT_EQ(l.nretiropvc, d("3"));
    EXPECT_EQ(l.ntraslapvc, d("2"));
    // Fifty blanks, not an empty string: the width is part of what is expected.
    EXPECT_EQ(l.ccomentari, QString(50, QLatin1Char(' ')));
    // Through the section loader, when "Mostrar UVK Pensiones" is on only.
    RunOptions o;
    o.installation = Installation::fixed(s("000100"));
    // Both dates are fixed, so the run does not depend on the day it is made.
    o.workingDate = o.serverDate = QDate(2024, 6, 14);
    for (const bool on : {true, false}) {
        ScreenSupplements supplements(conn(), o.installation, 1, on);
        std::map<QString, std::vector<StatementLine>> loaded;
        QString message;
        ASSERT_TRUE(sectionLoader(conn(), o, &supplements)({s("1")}, {}, loaded, &message)) << message.toStdString();
        // The count is the pension line alone, as no other section adds a line for member 1 here.
        // operator[] makes an empty list if the loader left the member out, which gives the 0
        // expected when the option is off.
        EXPECT_EQ(loaded[s("1")].size(), on ? 1u : 0u);
    }
}

TEST_P(PensionRowsTest, FailedReadGivesTheEngineText) {
    ASSERT_TRUE(conn().exec(s("ALTER TABLE aspensionc RENAME TO aspensionc_x")));
    std::map<QString, std::vector<StatementLine>> out;
    QString error;
    EXPECT_FALSE(pensionLines(conn(), Installation::fixed(s("000100")), {s("1")}, out, &error));
    EXPECT_FALSE(error.isEmpty());
    // A failure leaves no entry for the member asked for, not even an empty one.
    EXPECT_TRUE(out.empty());
}

}  // namespace

VELNOR_DB_TEST_SUITE(PensionRowsTest);

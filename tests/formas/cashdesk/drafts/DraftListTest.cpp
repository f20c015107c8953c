// The pending drafts listed at the desk, on both engines: which drafts each page lists
// (the desk's credit lines, products whatever their desk settings, the certificate rules,
// currency, annulled and settled drafts), what each row says, client 0027's rule for
// quick-credit drafts of other users, and a failed read.
#include "DraftsFixture.h"

#include "ForwardingConnection.h"
#include "services/ErrorLog.h"

#include <QTemporaryDir>

namespace {

using cashdesk::drafts::DraftList;
using cashdesk::drafts::DraftRows;

QString s(const char* t) { return QString::fromUtf8(t); }

class DraftListTest : public DraftsTest {
protected:
    // A certificate paid by draft `draft`, in state `state`, with coupons in `coupons`
    // (one letter per coupon; none when empty).
    void addCertificate(const char* number, qint64 draft, const char* state, const char* coupons) {
        exec("INSERT INTO ivcerdeppl (ccuepuesto, ccodmoneda, cnuminvers, cestinvers, dfechinver, cidasociad, nnumergiro)"
             " VALUES ('01', '001', ?, ?, ?, 'M1', ?)",
             {QString::fromLatin1(number), QString::fromLatin1(state), at(today), draft});
        int n = 0;
        for (const char* c = coupons; *c; ++c)
            exec("INSERT INTO ivcupcerdp (ccuepuesto, ccodmoneda, cnuminvers, nnumcupon, dfechavenc, cestacupon)"
                 " VALUES ('01', '001', ?, ?, ?, ?)",
                 {QString::fromLatin1(number), ++n, at(today.addMonths(n)), QString(QChar::fromLatin1(*c))});
    }
};
VELNOR_DB_TEST_SUITE(DraftListTest);

// One fixture, both pages: what is listed and what is left out, by the rule that does it.
TEST_P(DraftListTest, WhatEachPageLists) {
    addDraft(1, "M1", "CR", "L1", "C1", "100");          // a line the desk takes
    addDraft(2, "M1", "CR", "L2", "C1", "100");          // a line of another desk
    addDraft(3, "M1", "PR", "P1", "01", "40", "001");    // a product not used at desks
    addDraft(4, "M1", "CD", "", "D1", "1000");           // an "I" deposit of yesterday
    setDraft(4, "corigenmov = 'I', dfechacrea = ?", {at(today.addDays(-1), 17)});
    addDraft(5, "M1", "CD", "", "D1", "1000");           // an "I" deposit of today
    setDraft(5, "corigenmov = 'I'");
    addDraft(6, "M1", "CD", "", "R1", "30");             // its certificate in state "N"
    addCertificate("C6", 6, "N", "I");
    addDraft(7, "M1", "CD", "", "R1", "30");             // a coupon in state "N"
    addCertificate("C7", 7, "P", "IN");
    addDraft(8, "M1", "CD", "", "R1", "30");             // certificate and coupons printed
    addCertificate("C8", 8, "P", "II");
    addDraft(9, "M1", "CR", "L1", "C1", "100");          // another currency
    setDraft(9, "ccodmoneda = '002'");
    addDraft(10, "M1", "CR", "L1", "C1", "100");         // annulled
    setDraft(10, "cmovianula = 'S'");
    addDraft(11, "M2", "CR", "L1", "C1", "100");         // another member
    addDraft(12, "M1", "PR", "P2", "02", "25", "002");   // a product with its own description
    addDraft(13, "M1", "CD", "", "R1", "30");            // a certificate in "N" without coupons
    addCertificate("C13", 13, "N", "");
    addDraft(14, "M1", "CR", "L1", "C1", "100");         // already settled
    setDraft(14, "cstatustra = 'A'");

    DraftList list(conn(), listContext());
    DraftRows member, everyone, all;
    ASSERT_TRUE(list.cargar_girostransito(QStringLiteral("M1"), &member));
    EXPECT_EQ(numbers(member), (QList<qint64>{1, 3, 5, 8, 12}));
    ASSERT_TRUE(list.cargar_girostransito(QString(), &everyone));
    EXPECT_EQ(numbers(everyone), (QList<qint64>{1, 3, 5, 8, 11, 12}));
    // The all-members page keeps the draft of a certificate without coupons, and lists by
    // the member's name: Ana Solís first.
    ASSERT_TRUE(list.format_gridtodosgiros(&all));
    EXPECT_EQ(numbers(all), (QList<qint64>{11, 1, 3, 5, 8, 12, 13}));
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join(u'|').toStdString();
}

// What a row says of a loan, product and certificate draft, on each page.
TEST_P(DraftListTest, EachRowSaysWhatTheDraftConcerns) {
    addDraft(1, "M1", "CR", "L3", "C1", "100", "", "0002");
    addDraft(3, "M1", "PR", "P1", "01", "40", "001");
    addDraft(5, "M1", "CD", "", "D1", "1000");
    addDraft(12, "M1", "PR", "P2", "02", "25", "002");
    struct Row {
        qint64 draft;
        const char* tipo;
        const char* line;
        const char* conceptName;
        const char* paymentType;
        const char* modality;
    };
    const Row member[] = {
        {1, "Retiro  ", "Rápido", "Principal", "Retiro de crédito", "R"},
        {3, "Depósito", "Ahorro navideño", "Depósito ahorro", "", ""},
        {5, "Depósito", "Inversión", " ", "", ""},
        {12, "Retiro  ", "Mi ahorro", "Retiro ahorro", "", ""},
    };
    DraftList list(conn(), listContext());
    DraftRows rows, all;
    ASSERT_TRUE(list.cargar_girostransito(QStringLiteral("M1"), &rows));
    ASSERT_EQ(rows.size(), std::size(member));
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(member[i].draft);
        EXPECT_EQ(rows[i].nconstrans, member[i].draft);
        EXPECT_EQ(rows[i].tipo, s(member[i].tipo));
        EXPECT_EQ(rows[i].cdetalleli, s(member[i].line));
        EXPECT_EQ(rows[i].cdetaconce, s(member[i].conceptName));
        EXPECT_EQ(rows[i].cdetatipab, s(member[i].paymentType));
        EXPECT_EQ(rows[i].cmodalidad, s(member[i].modality));
        EXPECT_EQ(rows[i].marcado, 0);
        EXPECT_TRUE(rows[i].cnombreaso.isEmpty());
    }
    EXPECT_EQ(rows[0].cnumoperac, QStringLiteral("OP1"));
    EXPECT_EQ(rows[0].nmontotran, Decimal::fromString(QStringLiteral("100")));
    EXPECT_EQ(rows[0].dfechacrea, at(today, 8));
    // The early-payment charge the draft carries comes with it.
    exec("UPDATE cagirotran SET nmtocargan = 7.5 WHERE nconstrans = 1");
    ASSERT_TRUE(list.cargar_girostransito(QStringLiteral("M1"), &rows));
    EXPECT_EQ(rows[0].nmtocargan, Decimal::fromString(QStringLiteral("7.5")));
    // All members: the member's name, and the product's own name.
    ASSERT_TRUE(list.format_gridtodosgiros(&all));
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[3].cnombreaso, QStringLiteral("Luis Mora"));
    EXPECT_EQ(all[3].cdetalleli, QStringLiteral("Ahorro vista"));
}

// Client 0027 with caplgirusu "S": a quick-credit draft of another user is on neither
// page; the user's own is, and so is every draft elsewhere or with the switch off.
TEST_P(DraftListTest, Client0027ShowsQuickCreditDraftsToTheirCreatorOnly) {
    addDraft(20, "M1", "CR", "L3", "C1", "100");
    addDraft(21, "M1", "CR", "L3", "C1", "100");
    setDraft(21, "ccodigousu = 'OTRO'");
    addDraft(22, "M1", "CR", "L1", "C1", "100");
    setDraft(22, "ccodigousu = 'OTRO'");
    struct Case {
        const char* client;
        const char* own;
        QList<qint64> listed;
    } cases[] = {
        {"002701", "S", {20, 22}},
        {"002701", "N", {20, 21, 22}},
        {"", "S", {20, 21, 22}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.client) + "/" + c.own);
        exec("UPDATE caparametr SET caplgirusu = ?", {QString::fromLatin1(c.own)});
        DraftList list(conn(), listContext(c.client));
        DraftRows member, all;
        ASSERT_TRUE(list.cargar_girostransito(QStringLiteral("M1"), &member));
        EXPECT_EQ(numbers(member), c.listed);
        ASSERT_TRUE(list.format_gridtodosgiros(&all));
        EXPECT_EQ(numbers(all), c.listed);
    }
}

// The draft's in-transit payroll mark comes with every row of both pages where the
// installation's database has the column, blank when the draft has none; where the
// probe says the column is not there none is read.
TEST_P(DraftListTest, InTransitMarkWhereTheColumnExists) {
    addDraft(1, "M1", "CR", "L1", "C1", "100");
    addDraft(3, "M1", "PR", "P1", "01", "40", "001");
    setDraft(1, "cconplatra = 'S'");
    setDraft(3, "cconplatra = ''");
    DraftRows without;
    ASSERT_TRUE(DraftList(conn(), listContext()).cargar_girostransito(QStringLiteral("M1"), &without));
    ASSERT_EQ(without.size(), 2u);
    for (const auto& r : without) EXPECT_FALSE(r.cconplatra.has_value()) << r.nconstrans;

    cashdesk::drafts::DraftListContext probed = listContext();
    probed.installation = Installation::fixed(QString(), {QStringLiteral("cagirotran.cconplatra")});
    DraftList list(conn(), probed);
    DraftRows member, all;
    ASSERT_TRUE(list.cargar_girostransito(QStringLiteral("M1"), &member));
    ASSERT_TRUE(list.format_gridtodosgiros(&all));
    for (const DraftRows* rows : {&member, &all}) {
        ASSERT_EQ(numbers(*rows), (QList<qint64>{1, 3}));
        EXPECT_EQ(rows->at(0).cconplatra, std::optional<QString>(QStringLiteral("S")));
        EXPECT_EQ(rows->at(1).cconplatra, std::optional<QString>(QString()));
    }
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join(u'|').toStdString();
}

// A failed read is told with the server's text, logged, and lists nothing; unreadable
// cash parameters are told and remove no draft.
TEST_P(DraftListTest, FailedReadsAreToldAndLogged) {
    QTemporaryDir folder;
    errorlog::setPath(folder.filePath(QStringLiteral("errores.log")));
    addDraft(1, "M1", "CR", "L3", "C1", "100");
    setDraft(1, "ccodigousu = 'OTRO'");
    ForwardingConnection failing(conn());
    failing.failing = QRegularExpression(QStringLiteral("FROM cagirotran"));
    DraftRows rows = {cashdesk::drafts::DraftRow{}};
    EXPECT_FALSE(DraftList(failing, listContext()).cargar_girostransito(QStringLiteral("M1"), &rows));
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(dialogs.last().title, s("Inconsistencia ejecutando instrucción SQL"));
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Exclamation);
    EXPECT_TRUE(dialogs.last().text.contains(QStringLiteral("no such table: simulated")));
    QFile log(errorlog::path());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("FROM cagirotran")));

    failing.failing = QRegularExpression(QStringLiteral("FROM caparametr"));
    dialogs.clear();
    EXPECT_TRUE(DraftList(failing, listContext("002701")).cargar_girostransito(QStringLiteral("M1"), &rows));
    EXPECT_EQ(numbers(rows), QList<qint64>{1});
    EXPECT_EQ(dialogs.texts(), QStringList{s("Inconsistencias presentadas al cargar los parámetros de cajas.")});
    dialogs.clear();
    EXPECT_TRUE(DraftList(failing, listContext("002701")).format_gridtodosgiros(&rows));
    EXPECT_EQ(numbers(rows), QList<qint64>{1});
    EXPECT_EQ(dialogs.texts(), QStringList{s("Inconsistencias resentadas al cargar los parámetros de cajas.")});
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Stop);
    errorlog::setPath({});
}

}  // namespace

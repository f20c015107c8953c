#pragma once
// A ledger for the entries report, on the analytic ledger's chart: January posted and
// closed (its entries in history), February posted, then entries not posted; the print
// right of the entries report for "CONTA". Small raw entries (any status, any lines or
// none, cost centres, members) are written straight into the tables where a case needs
// what the writer would refuse, such as an unbalanced entry. run() prints through
// EntriesReportRun with a recorder in place of the report output.
#include "../analytic/AnalyticLedgerFixture.h"

#include "formas/accounting/entriesreport/EntriesReportRun.h"

namespace entriestest {

using namespace analytictest;
using entriesreport::EntriesReportRun;
using entriesreport::Request;

struct RawLine {
    QString account;
    const char* kind;
    const char* amount;
    QString centre = {};
    QString member = {};
};

class EntriesReportFixture : public AnalyticLedgerFixture {
protected:
    // What the report output was handed.
    struct Printed {
        QString layout;
        Cursor rows;
        ReportVariables values;
    };
    std::vector<Printed> printed;
    QStringList notices;

    void SetUp() override {
        AnalyticLedgerFixture::SetUp();
        if (IsSkipped()) return;
        grantRights(QStringLiteral("CONTA"), QStringLiteral("0010301"), {5});
        for (const char* user : {"CONTA", "OTRO"})
            ASSERT_TRUE(conn().exec("INSERT INTO geadminusu (ccodigousu, cnomusuari) VALUES (?, ?) ON CONFLICT (ccodigousu) DO NOTHING",
                                    {QString::fromLatin1(user), QStringLiteral("Usuario ") + QString::fromLatin1(user)}));
    }

    // January in history, February posted, two entries of February not posted.
    void writeLedger() {
        write("002", QDate(2024, 1, 2), {{kCash, "DB", "5000.00"}, {kInvestments, "DB", "750.00"}, {kCapital, "CR", "5750.00"}});
        write("001", QDate(2024, 1, 15), {{kDollars, "DB", "2600.00", true}, {kSavings, "CR", "2600.00"}});
        ASSERT_NO_FATAL_FAILURE(post());
        ASSERT_NO_FATAL_FAILURE(close(QDate(2024, 1, 31)));
        write("001", QDate(2024, 2, 10), {{kExpenses, "DB", "100.00"}, {kCash, "CR", "100.00"}});
        write("001", QDate(2024, 2, 11), {{kCash, "DB", "100.00"}, {kExpenses, "CR", "100.00"}});   // its reversal
        write("001", QDate(2024, 2, 12), {{kDollars, "DB", "1040.00", true}, {kCash, "CR", "1040.00"}});
        ASSERT_NO_FATAL_FAILURE(post());
        write("001", QDate(2024, 2, 20), {{kExpenses, "DB", "10.00"}, {kCash, "CR", "10.00"}});
        write("002", QDate(2024, 2, 21), {{kExpenses, "DB", "45.25"}, {kDollars, "CR", "45.25", true}});
    }

    // An entry written as it stands, lines in the table of its status.
    void raw(const char* type, const char* number, const char* status, const QDateTime& when, const std::vector<RawLine>& lines,
             const char* user = "CONTA") {
        ASSERT_TRUE(conn().exec("INSERT INTO coasientos (ctipasient, cnumasient, cdescrip01, dfechaasie, cstatusasi, cusuariosi,"
                                " casieforan, cautomodif) VALUES (?, ?, ?, ?, ?, ?, 'N', 'N')",
                                {QString::fromLatin1(type), QString::fromLatin1(number), QStringLiteral("Asiento ") + number, when,
                                 QString::fromLatin1(status), QString::fromLatin1(user)}))
            << conn().lastError().toStdString();
        const QString table = entriesreport::lineTableOf(QByteArray(status) == "H"   ? QStringLiteral("Historicos")
                                                         : QByteArray(status) == "A" ? QStringLiteral("Aplicados del Mes")
                                                                                     : QStringLiteral("Transitos"));
        for (const RawLine& l : lines)
            ASSERT_TRUE(conn().exec("INSERT INTO " + table +
                                        " (ctipasient, cnumasient, ccuentacon, ctipomovim, nmontomovi, cdetalleli, ccodcentro,"
                                        " cidasociad) VALUES (?, ?, ?, ?, ?, 'Linea', ?, ?)",
                                    {QString::fromLatin1(type), QString::fromLatin1(number), l.account, QString::fromLatin1(l.kind),
                                     dec(l.amount), l.centre, l.member}))
                << conn().lastError().toStdString();
    }

    static Request request(const char* movement, bool withLines = false) {
        Request r;
        r.firstNumber = QStringLiteral("1");
        r.lastNumber = QStringLiteral("9999999999");
        r.movement = QString::fromUtf8(movement);
        r.include = QString::fromLatin1(withLines ? entriesreport::kWithLines : entriesreport::kHeadersOnly);
        r.start = r.end = QDate(2024, 1, 2);
        r.client = globals().velnor.pcodigocliente;
        return r;
    }

    EntriesReportRun::Result run(Request r) {
        r.client = globals().velnor.pcodigocliente;
        EntriesReportRun report(
            conn(), [this](const QString& layout, const Cursor& rows, const ReportVariables& values) {
                printed.push_back({layout, rows, values});
            },
            [this](const QString& text) { notices << text; });
        return report.print(r);
    }

    // The entries (type-number) of rows, in order, each once.
    static QStringList entries(const Cursor& rows) {
        QStringList out;
        for (int i = 0; i < rows.rowCount(); ++i) {
            const QString e = rows.value(i, QStringLiteral("ctipasient")).toString() + u'-' +
                              rows.value(i, QStringLiteral("cnumasient")).toString().right(2);
            if (!out.contains(e)) out << e;
        }
        return out;
    }
};

}  // namespace entriestest

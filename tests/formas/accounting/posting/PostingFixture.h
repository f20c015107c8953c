#pragma once
// A small ledger for the posting tests: the mask "9-999-99-99", two branches of four
// levels, parameters in accounting month "03" of 2024, entry types "001" and "002", and
// builders of entries and readers of the figures.
#include "TestDb.h"

#include "formas/accounting/entries/JournalEntryWriter.h"
#include "services/AccountCode.h"
#include "services/GlobalState.h"

#include <map>

namespace postingtest {

struct Figures {
    Decimal debits, credits;
    friend bool operator==(const Figures&, const Figures&) = default;
};
inline void PrintTo(const Figures& f, std::ostream* os) {
    *os << f.debits.toString().toStdString() << " / " << f.credits.toString().toStdString();
}

inline EntryLine line(const char* account, const char* kind, const char* amount) {
    EntryLine l;
    l.ccuentacon = QString::fromLatin1(account);
    l.ctipomovim = QString::fromLatin1(kind);
    l.nmontomovi = Decimal::fromString(QString::fromLatin1(amount));
    return l;
}

inline const QDateTime kInMarch(QDate(2024, 3, 15), QTime(9, 30));
inline const QDateTime kInApril(QDate(2024, 4, 2), QTime(9, 30));

class PostingFixture : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) return;
        signIn("CONTA");
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE coparametr SET cmascaraco = '9-999-99-99', cmesconact = '03',"
                                               " cmescierre = '12', ciniperiod = '2024', cfinperiod = '2024'")));
        ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO cotipasien (ctipasient, cdesasien, nconsecuti, cmanconsec)"
                                               " VALUES ('001', 'Diario', 1, 'S'), ('002', 'Caja', 1, 'S')")));
        const char* chart[][2] = {
            {"1-   -  -", "N"}, {"1-101-  -", "N"}, {"1-101-05-", "N"}, {"1-101-05-11", "S"}, {"1-101-05-12", "S"},
            {"2-   -  -", "N"}, {"2-201-  -", "N"}, {"2-201-01-", "N"}, {"2-201-01-01", "S"},
        };
        for (const auto& r : chart)
            ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO cocatalogo (ccuentacon, cdescripci, cauxiliarc, crangocont)"
                                                   " VALUES (?, ?, ?, 'A1')"),
                                    {QString::fromLatin1(r[0]), QStringLiteral("Cuenta ") + r[0], QString::fromLatin1(r[1])}))
                << conn().lastError().toStdString();
    }

    EntryKey write(const std::vector<EntryLine>& lines, const QString& type = QStringLiteral("001"),
                   const QDateTime& date = kInMarch, const QString& mark = QStringLiteral("S")) {
        NewEntry e;
        e.ctipasient = type;
        e.description = QStringLiteral("Asiento de prueba");
        e.dfechaasie = date;
        e.cmarcadoas = mark;
        e.cusuariosi = QStringLiteral("CAJA1");
        e.dfechacrea = date;
        e.lines = lines;
        Transaction tx(conn());
        auto r = JournalEntryWriter(conn()).write(e);
        EXPECT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_TRUE(tx.commit());
        return {type, r.number};
    }
    EntryKey balanced(const char* amount, const QString& type = QStringLiteral("001"), const QDateTime& date = kInMarch,
                      const QString& mark = QStringLiteral("S")) {
        return write({line("1-101-05-11", "DB", amount), line("2-201-01-01", "CR", amount)}, type, date, mark);
    }
    EntryKey unbalanced(const QString& type = QStringLiteral("001")) {
        return write({line("1-101-05-12", "DB", "100.00"), line("2-201-01-01", "CR", "99.99")}, type);
    }

    std::map<QString, Figures> figures(const QString& table = QStringLiteral("cocatalogo")) {
        std::map<QString, Figures> out;
        Cursor c;
        EXPECT_TRUE(conn().exec(QStringLiteral("SELECT ccuentacon, nmtodebito, nmtocredit FROM ") + table, {}, &c));
        for (int r = 0; r < c.rowCount(); ++r)
            out[c.value(r, 0).toString()] = {c.value(r, 1).toDecimal(), c.value(r, 2).toDecimal()};
        return out;
    }
    QString header(const EntryKey& k, const char* column) {
        return conn().scalar(QStringLiteral("SELECT %1 FROM coasientos WHERE ctipasient = ? AND cnumasient = ?")
                                 .arg(QLatin1String(column)),
                             {k.ctipasient, k.cnumasient}).toString();
    }
    int lines(const char* table, const EntryKey& k) {
        return int(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ctipasient = ? AND cnumasient = ?")
                                     .arg(QLatin1String(table)),
                                 {k.ctipasient, k.cnumasient}).toInt());
    }
    Value dfechpreli() { return conn().scalar(QStringLiteral("SELECT dfechpreli FROM coparametr")); }
};

}  // namespace postingtest

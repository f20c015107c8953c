// The pure rules of a payment request: the header's columns and values per installation,
// the description's two parts, the funding class at its boundaries, the status labels,
// the open period with two fiscal set-ups, the movement and liquidation date checks
// (client E048, cnofechsup) and what a shown request allows.
#include "formas/banks/requests/PaymentRequestRules.h"

#include <gtest/gtest.h>

namespace {

using namespace requests;

Decimal dec(const char* s) { return Decimal::fromString(QString::fromLatin1(s)); }

TEST(PaymentRequestHeader, ColumnsAndValuesPerInstallation) {
    // The base list has 31 columns and ends in ctiposolic. Client 0379 adds coridocume. ctipomaest
    // is added when three things hold together: client 0044, the column present and cactimaest
    // 'S'. The other rows each take one of the three away and fall back to 31.
    const struct { const char* client; QStringList columns; const char* cactimaest; int count; const char* last; } cases[] = {
        {"010000", {"baencadocu.ctipomaest"}, "S", 31, "ctiposolic"},
        {"037900", {}, "N", 32, "coridocume"},
        {"004400", {"baencadocu.ctipomaest"}, "S", 32, "ctipomaest"},
        {"004400", {"baencadocu.ctipomaest"}, "N", 31, "ctiposolic"},
        {"004400", {}, "S", 31, "ctiposolic"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.client);
        const Installation in = Installation::fixed(QString::fromLatin1(c.client), c.columns);
        const HeaderSwitches s = headerSwitches(in, QString::fromLatin1(c.cactimaest));
        const QStringList columns = headerColumns(s);
        ASSERT_EQ(columns.size(), c.count);
        EXPECT_EQ(columns.first(), "cctabancar");
        EXPECT_EQ(columns.last(), c.last);
        // The values are chosen to show what headerValues changes: blanks at the end of the
        // account and the name, an amount with three decimals, and a ctipomaest set in each case
        // although just one of the five writes it.
        PaymentRequest r;
        r.cctabancar = QStringLiteral("1 ");
        r.nnumdocume = 25;
        r.cbenefbanc = QStringLiteral("ANA SOTO ");
        r.nmontomovi = dec("100.005");
        r.description = QStringLiteral("Pago");
        r.user = QStringLiteral("ANA");
        r.cautorizar = QStringLiteral("N");
        r.ctiposolic = QStringLiteral("T");
        r.ctipomaest = QStringLiteral("R");
        const bankdocs::Columns v = headerValues(r, s, in);
        // Asserted before the loop, which reads v by the positions of the column list; a shorter
        // vector would be read past its end.
        ASSERT_EQ(int(v.size()), c.count);
        for (int i = 0; i < c.count; ++i) EXPECT_EQ(v[size_t(i)].first, columns[i]) << "the values follow the column list";
        // Finds a value by column name, so the checks below do not depend on positions. A name
        // that is not in the list gives a null Value, as a column written as null does.
        auto value = [&](const char* col) {
            for (const auto& [name, val] : v)
                if (name == QLatin1String(col)) return val;
            return Value();
        };
        EXPECT_EQ(value("ctipodocum").toString(), "ORD");
        EXPECT_EQ(value("cstatusmov").toString(), "O");
        EXPECT_EQ(value("cmovextern").toString(), "N");
        EXPECT_EQ(value("cautoanula").toString(), "N");
        EXPECT_EQ(value("cbenefbanc").toString(), "ANA SOTO");
        // The third decimal is rounded half up: 100.005 becomes 100.01.
        EXPECT_EQ(value("nmontomovi").toDecimal(), dec("100.01"));
        EXPECT_TRUE(value("cidasociad").isNull()) << "no member linked";
        EXPECT_TRUE(value("dfechaapli").isNull());
        // The optional columns are checked just in the cases that end with them: coridocume
        // carries the constant "BAN", and ctipomaest the request's own "R".
        if (QLatin1String(c.last) == u"coridocume") EXPECT_EQ(value("coridocume").toString(), "BAN");
        if (QLatin1String(c.last) == u"ctipomaest") EXPECT_EQ(value("ctipomaest").toString(), "R");
    }
}

TEST(PaymentRequestDescription, PartsAndTheBeneficiarySuffix) {
    // Two different letters make the cut visible: the first part must be the 250 a's, and the 50
    // b's must open the second.
    const QString long300 = QString(250, u'a') + QString(50, u'b');
    // Rows end in the two expected parts. Line feeds are dropped and not replaced, so "Pago\nde
    // luz" becomes "Pagode luz". In the last row the second part would be 200 c's, 14 characters
    // of " Beneficiario " and 50 N's, 264 in all; it is cut to 250, which leaves 36 of the N's.
    const struct { const char* what; const char* client; QString description; QString name; QString first, second; } cases[] = {
        {"short: the second part is the suffix alone", "010000", QStringLiteral("Pago de luz"), QStringLiteral("ANA SOTO"), QStringLiteral("Pago de luz"),
         QStringLiteral(" Beneficiario ANA SOTO")},
        {"split at 250", "010000", long300, QStringLiteral("ANA"), QString(250, u'a'), QString(50, u'b') + QStringLiteral(" Beneficiario ANA")},
        {"line feeds removed, parts trimmed", "010000", QStringLiteral("  Pago\nde luz  "), QStringLiteral("ANA"), QStringLiteral("Pagode luz"),
         QStringLiteral(" Beneficiario ANA")},
        {"client 0054: no suffix", "005400", QStringLiteral("Pago"), QStringLiteral("ANA"), QStringLiteral("Pago"), QString()},
        {"client 0415: already there in another case", "041500", QString(250, u'x') + QStringLiteral("Pago beneficiario ana"), QStringLiteral("ANA"),
         QString(250, u'x'), QStringLiteral("Pago beneficiario ana")},
        {"client 0415: added when missing", "041500", QStringLiteral("Pago"), QStringLiteral("ANA"), QStringLiteral("Pago"),
         QStringLiteral(" Beneficiario ANA")},
        {"the second part kept to its column", "010000", QString(450, u'c'), QString(50, u'N'),
         QString(250, u'c'), (QString(200, u'c') + QStringLiteral(" Beneficiario ") + QString(50, u'N')).left(250)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto [first, second] =
            descriptionParts(c.description, c.name, Installation::fixed(QString::fromLatin1(c.client)));
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(second, c.second);
    }
}

TEST(PaymentRequestFunding, ClassAtItsBoundaries) {
    // The class follows from the amount against the balance. Up to the balance it is "P". Above
    // it, "T" needs cincinvtem 'S' and an amount within the investments: 600.00 of 600 passes,
    // 600.01 does not. "N" needs a negative balance and csobregira 'S': 150.01 on -50.00 makes
    // 200.01, past the 200 of nmontosobr, while 150.00 makes exactly 200 and gets no class.
    const struct { const char* amount; const char* balance; const char* invested; const char* overdraft; const char* cincinvtem;
                   const char* csobregira; const char* klass; } cases[] = {
        {"500.00", "500.00", "0", "0", "N", "N", "P"},     // equal to the balance
        {"500.01", "500.00", "600", "0", "S", "N", "T"},   // above, covered by investments
        {"600.00", "500.00", "600", "0", "S", "N", "T"},
        {"600.01", "500.00", "600", "0", "S", "N", ""},
        {"500.01", "500.00", "600", "0", "N", "N", ""},    // investments not in use
        {"150.01", "-50.00", "0", "200", "N", "S", "N"},   // past the overdraft of an overdrawn account
        {"150.00", "-50.00", "0", "200", "N", "S", ""},
        {"150.01", "-50.00", "0", "200", "N", "N", ""},
        {"800.00", "500.00", "0", "100", "N", "S", ""},    // a positive balance is never "N"
    };
    for (const auto& c : cases) {
        Balances b;
        b.nsaldactu = dec(c.balance);
        b.nmontotran = dec(c.invested);
        b.nmontosobr = dec(c.overdraft);
        b.cincinvtem = QString::fromLatin1(c.cincinvtem);
        b.csobregira = QString::fromLatin1(c.csobregira);
        EXPECT_EQ(fundingClass(dec(c.amount), b), c.klass) << c.amount << " on " << c.balance;
    }
}

TEST(PaymentRequestStatus, LabelsOfTheOneTable) {
    // The labels are padded to 14 characters, the length of "IMPRESO/NO APL", and the blanks are
    // part of the expected value. The code is trimmed first, so "U " is found too, and an unknown
    // code gives an empty string.
    EXPECT_EQ(statusLabel(QStringLiteral("O")), "SOLICITUD     ");
    EXPECT_EQ(statusLabel(QStringLiteral("I")), "IMPRESO/NO APL");
    EXPECT_EQ(statusLabel(QStringLiteral("U ")), "ANULADO       ");
    EXPECT_EQ(statusLabel(QStringLiteral("X")), "");
}

TEST(PaymentRequestPeriod, OpenPeriodAndTheDateChecks) {
    const Period single{2023, 2023, 12, 5};   // one fiscal year closing in December, May current
    const Period split{2022, 2023, 9, 11};    // a fiscal year from October, November the first year's
    // The open period starts on the first day of the current month: with May 2023 current, 30
    // April is closed and 1 May open. With a September closing, month 11 belongs to the first
    // year, so the start is 1 November 2022 and 31 October is closed. No row meets an upper limit;
    // 2 January 2024 is still open.
    const struct { const Period* p; QDate date; bool open; } period[] = {
        {&single, QDate(2023, 4, 30), false}, {&single, QDate(2023, 5, 1), true}, {&single, QDate(2024, 1, 2), true},
        {&single, QDate(2022, 12, 1), false}, {&split, QDate(2022, 12, 1), true}, {&split, QDate(2022, 11, 1), true},
        {&split, QDate(2023, 1, 15), true},   {&split, QDate(2023, 9, 30), true}, {&split, QDate(2022, 10, 31), false},
    };
    for (const auto& c : period) EXPECT_EQ(inOpenPeriod(c.date, *c.p), c.open) << c.date.toString(Qt::ISODate).toStdString();

    const QDate today(2023, 6, 15);
    const QString past = QStringLiteral("La Fecha del Movimiento debe ser Igual o Mayor a la Fecha de Hoy");
    const QString future = QStringLiteral("La fecha del movimiento no puede ser mayor a la fecha del sistema.");
    const QString closed = QStringLiteral("La fecha del movimiento bancario debe ser mayor ó igual al Periodo del mes Actual Contable");
    // The first switch stands for client E048 and lifts the refusal of days before today, but not
    // the period check: 2 April is still refused because May is the current month. The second is
    // cnofechsup and refuses days after today. setBack is expected with that refusal alone.
    const struct { const char* what; QDate date; DateSwitches s; bool ok; QString message; bool setBack; } movement[] = {
        {"today", today, {}, true, {}, false},
        {"before today", today.addDays(-1), {}, false, past, false},
        {"before today, client E048", today.addDays(-1), {true, false}, true, {}, false},
        {"closed month, client E048", QDate(2023, 4, 2), {true, false}, false, closed, false},
        {"after today", today.addDays(3), {}, true, {}, false},
        {"after today, cnofechsup", today.addDays(3), {false, true}, false, future, true},
    };
    for (const auto& c : movement) {
        SCOPED_TRACE(c.what);
        const DateCheck r = checkMovementDate(c.date, today, single, c.s);
        EXPECT_EQ(r.ok, c.ok);
        EXPECT_EQ(r.message.text, c.message);
        EXPECT_EQ(r.setBack, c.setBack);
        if (!r.ok) EXPECT_EQ(r.message.icon, Dialogs::Icon::Stop);
    }
    // The arguments are the liquidation date, the movement date, today, the period and the
    // switches. Here liquidation falls on 15 June and the movement on the 16th, so it comes too
    // early although the day itself is open.
    const DateCheck before = checkLiquidationDate(today, today.addDays(1), today, single, {});
    EXPECT_FALSE(before.ok);
    EXPECT_EQ(before.message.text, "La fecha no puede menor  a la Fecha del movimiento bancario debe ser mayor ó igual");
    EXPECT_EQ(before.message.title, "Mensaje de Validación");
    const DateCheck ahead = checkLiquidationDate(today.addDays(5), today, today, single, {false, true});
    EXPECT_FALSE(ahead.ok);
    EXPECT_TRUE(ahead.setBack);
    EXPECT_EQ(ahead.message.text, "La fecha de liquidación no puede ser mayor a la fecha del sistema.");
    EXPECT_EQ(ahead.message.title, "Mensaje del sistema");
    // The same dates as in the refusal above, now without the switch: a liquidation five days
    // ahead is accepted, so the refusal came from cnofechsup alone.
    EXPECT_TRUE(checkLiquidationDate(today.addDays(5), today, today, single, {}).ok);
}

TEST(PaymentRequestShown, ModifyAndAnnulRules) {
    // Builds a document from its type and status. The defaults describe a plain request of this
    // module: no annulment number, not external, no operation and no order number. Each row below
    // therefore names just what sets it apart.
    auto state = [](const char* type, const char* status, qint64 annulled = 0, const char* external = "N", const char* operation = "",
                    qint64 order = 0) {
        movements::DocumentState d;
        d.ctipodocum = QString::fromLatin1(type);
        d.cstatusmov = QString::fromLatin1(status);
        d.nnumdocanu = annulled;
        d.cmovextern = QString::fromLatin1(external);
        d.cnumoperac = QString::fromLatin1(operation);
        d.nnumeorden = order;
        return d;
    };
    // The two rules differ in two rows. An operation blocks the annulment but not the
    // modification, and the waiver lifts that. An order number blocks the modification but not the
    // annulment. A status other than "O" or an external origin blocks both.
    const struct { const char* what; movements::DocumentState d; bool waived; bool modify, annul; } cases[] = {
        {"pending", state("ORD", "O"), false, true, true},
        {"applied", state("ORD", "A"), false, false, false},
        {"printed", state("ORD", "I"), false, false, false},
        {"annulled", state("ORD", "U", 7), false, false, false},
        {"made elsewhere", state("ORD", "O", 0, "S"), false, false, false},
        {"with an operation", state("ORD", "O", 0, "N", "L-12"), false, true, false},
        {"with an operation, waived", state("ORD", "O", 0, "N", "R-12"), true, true, true},
        {"with an order number", state("ORD", "O", 0, "N", "", 12), false, false, true},
        {"an annulment", state("ORA", "I"), false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(requests::modifyAllowed(c.d), c.modify);
        EXPECT_EQ(requests::annulAllowed(c.d, c.waived), c.annul);
    }
    // The waiver needs both the client and the kind: for client 0044 kind D is waived and C is
    // not, and for another client even R is not.
    EXPECT_TRUE(operationWaived(Installation::fixed(QStringLiteral("004400")), QStringLiteral("D")));
    EXPECT_FALSE(operationWaived(Installation::fixed(QStringLiteral("004400")), QStringLiteral("C")));
    EXPECT_FALSE(operationWaived(Installation::fixed(QStringLiteral("010000")), QStringLiteral("R")));
    EXPECT_EQ(annulmentBanner(7), "DOC. ANULADO     REF.:  ORA 7");
}

}  // namespace

/*
 * Seeds one credit line and one loan on top of the inquiry fixture, for the credit detail's test
 * classes to derive from. A derived SetUp calls fixtureLoan() once the base SetUp has run, and
 * fixtureLoan() writes the line before the loan that names it. Tests add further lines through
 * line() and alter the seeded rows with their own statements.
 */
#pragma once
// What the credit detail's tests share: the member A1's loan OP1 on the line "L1"
// ("Personal"): balance 1,000.00 of 2,000.00, instalment 100.00, 10 of 24 paid every 30
// days at 12 %, formalised on 10/01/2025, next payment 01/07/2026, paid up to 01/06/2026.
#include "InquiryFixture.h"

#include <QDateTime>

class CreditDetailTest : public InquiryTest {
protected:
    static QDateTime at(int y, int m, int d, int h = 0) { return QDateTime(QDate(y, m, d), QTime(h, 0)); }
    static Decimal dec(const char* t) { return Decimal::fromString(QString::fromLatin1(t)); }
    // The extra columns are appended without a search for repeats, so more should name columns
    // other than the three set here; a different cmodcalcin is set afterwards with an UPDATE.
    void line(const char* code, const char* name, std::vector<std::pair<QString, Value>> more = {}) {
        std::vector<std::pair<QString, Value>> v = {{QStringLiteral("ccodigolin"), QString::fromLatin1(code)},
                                                    {QStringLiteral("cdetalleli"), QString::fromUtf8(name)},
                                                    {QStringLiteral("cmodcalcin"), QStringLiteral("CN")}};
        for (auto& m : more) v.push_back(std::move(m));
        insert(QStringLiteral("crcodlinea"), v);
    }
    // The member A1 is not written here, so the deriving class inserts it. Tests count on these
    // figures: 24 instalments less 10 paid leave 14, and 10 of 24 is 41.67 %.
    void fixtureLoan() {
        line("L1", "Personal");
        insert(QStringLiteral("crprestamo"), {{QStringLiteral("cnumoperac"), QStringLiteral("OP1")},
                                              {QStringLiteral("cidasociad"), QStringLiteral("A1")},
                                              {QStringLiteral("ccodigolin"), QStringLiteral("L1")},
                                              {QStringLiteral("nsaldocred"), dec("1000")},
                                              {QStringLiteral("nmontoapro"), dec("2000")},
                                              {QStringLiteral("nprincapro"), dec("2000")},
                                              {QStringLiteral("ncuotapres"), dec("100")},
                                              {QStringLiteral("nnumcuotas"), 24},
                                              {QStringLiteral("npagosefec"), 10},
                                              {QStringLiteral("nfrecupago"), 30},
                                              {QStringLiteral("ntasainter"), dec("12")},
                                              {QStringLiteral("dfechaform"), at(2025, 1, 10)},
                                              {QStringLiteral("dfeproxabo"), at(2026, 7, 1)},
                                              {QStringLiteral("dfepagreal"), at(2026, 6, 1)},
                                              {QStringLiteral("ctipasient"), QStringLiteral("FOR")},
                                              {QStringLiteral("cnumasient"), QStringLiteral("100")}});
    }
};

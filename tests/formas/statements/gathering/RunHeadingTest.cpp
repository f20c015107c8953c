// The heading of a run's member list and a member's seniority.
#include "formas/statements/gathering/HeaderReads.h"
#include "formas/statements/gathering/StatementRun.h"

#include <gtest/gtest.h>

using namespace statements;

namespace {

TEST(StatementRunHeading, BlankDatesSignatureAndTheHeadingLine) {
    Cursor list(QStringList{QStringLiteral("idwasociado"), QStringLiteral("nombre_del_asociado"), QStringLiteral("ingwinstw"),
                            QStringLiteral("insti")});
    // The null date here and the empty text in the next row exercise two different blanks: the
    // first must come out as an empty date mask, the second as plain padding.
    list.append({Value(QStringLiteral("A1")), Value(QStringLiteral("SOLIS ANA")), Value(), Value(QStringLiteral("Banco"))});
    list.append({Value(QStringLiteral("B2")), Value(QStringLiteral("BONILLA")), Value(QStringLiteral("15/01/2020")), Value(QStringLiteral(""))});
    const RunHeading plain = StatementRun::heading(list, false);
    EXPECT_EQ(plain.currepo0158.columnCount(), 4);
    EXPECT_EQ(plain.currepo0158.value(0, 2).toString(), QStringLiteral("  /  /"));   // trailing blanks are not kept
    // The column has to be text, since a date value could not hold the bare slashes.
    EXPECT_EQ(plain.currepo0158.value(0, 2).type(), Value::Type::Text);
    EXPECT_FALSE(plain.wklinea);
    // Each name in capitals padded to its width plus one; W a point, "_" a blank.
    const QString expected = QStringLiteral("ID.ASOCIADO ").leftJustified(21) +
                             QStringLiteral("NOMBRE DEL ASOCIADO").leftJustified(41) + QStringLiteral("ING.INST.   ") +
                             QStringLiteral("INSTI").leftJustified(81);
    EXPECT_EQ(plain.etiqueta, expected);
    // Row 1 must line up under the heading: both add up to 21 + 41 + 12 + 81 = 155 characters, and
    // the empty last field still takes its full 81 blanks.
    EXPECT_EQ(plain.concatenecampos(1), QStringLiteral("B2").leftJustified(21) + QStringLiteral("BONILLA").leftJustified(41) +
                                            QStringLiteral("15/01/2020  ") + QString(81, QLatin1Char(' ')));

    const RunHeading signed_ = StatementRun::heading(list, true);
    EXPECT_TRUE(signed_.wklinea);
    // Fatal on failure, because the next check reads column index 4, which exists only when the
    // signature column was added.
    ASSERT_EQ(signed_.currepo0158.columnCount(), 5) << "one more column than the member list";
    EXPECT_EQ(signed_.currepo0158.value(1, 4).toString(), QStringLiteral(" _______________"));
    EXPECT_TRUE(signed_.etiqueta.endsWith(QLatin1String(" FIRMA")));
}

TEST(StatementRunHeading, SeniorityInCompleteYearsMonthsAndDays) {
    struct Case {
        QDate entry, today;
        int years, months, days;
    };
    // First case: five years reach 20/05/2025, nine months reach 20/02/2026, and 18 days remain in
    // a 28-day February. From 31 January 2024, one month lands on 29 February, the last day of
    // that month, leaving one day. An entry after today, or a null one, gives zeros.
    const Case cases[] = {
        {QDate(2020, 5, 20), QDate(2026, 3, 10), 5, 9, 18},
        {QDate(2020, 3, 10), QDate(2026, 3, 10), 6, 0, 0},
        {QDate(2026, 3, 11), QDate(2026, 3, 10), 0, 0, 0},
        {QDate(2024, 1, 31), QDate(2024, 3, 1), 0, 1, 1},
        {QDate(), QDate(2026, 3, 10), 0, 0, 0},
    };
    for (const Case& c : cases) {
        const Seniority got = seniority(c.entry, c.today);
        // The entry date labels a failing case; for the null date that label is empty.
        EXPECT_EQ(got.anios, c.years) << c.entry.toString().toStdString();
        EXPECT_EQ(got.meses, c.months) << c.entry.toString().toStdString();
        EXPECT_EQ(got.dias, c.days) << c.entry.toString().toStdString();
    }
}

}  // namespace

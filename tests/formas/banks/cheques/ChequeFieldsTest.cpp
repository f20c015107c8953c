// The fields of a cheque layout as one table of cases over the installation: the date in
// words by client, the beneficiary, the amount in figures with its pictures and fill, the
// amount in words (alone and client 0015's filled line), the user, the description's
// slices and the negotiable-cheque fields.
#include "formas/banks/cheques/ChequeFields.h"

#include <gtest/gtest.h>

namespace {

using namespace cheques;

Decimal dec(const char* s) { return Decimal::fromString(QString::fromLatin1(s)); }

ChequeData cheque() {
    ChequeData c;
    c.nnumdocume = 4512;
    c.date = QDate(2026, 9, 7);
    c.cbenefbanc = QStringLiteral("JUAN  PEREZ    LOPEZ");
    c.nmontomovi = dec("1234.50");
    c.cdescripc1 = QStringLiteral("  Pago de\rservicios");
    c.cdescripc2 = QStringLiteral("de agosto ");
    c.cusuariosi = QStringLiteral("PEDRO");
    c.cesnegocia = QStringLiteral("S");
    return c;
}

FieldSettings settings(const char* client, bool negotiable = false) {
    FieldSettings s;
    s.installation = Installation::fixed(QString::fromLatin1(client));
    s.negotiable = negotiable;
    s.bankCode = QStringLiteral("0002");
    s.user = QStringLiteral("ANA");
    s.fill = 3;
    return s;
}

TEST(ChequeFieldsTest, FieldsByCodeAndInstallation) {
    const struct {
        const char* code;
        const char* client;
        bool negotiable;
        const char* expected;
    } cases[] = {
        {"01", "", false, "4512"},
        {"14", "", false, "4512"},
        {"02", "", false, "07 de Setiembre del 2026"},
        {"02", "0340", false, "Choluteca, 07 de Setiembre del 2026"},
        {"02", "0502", false, "S.S.07 de Setiembre del 2026"},
        {"02", "0309", false, "07 de Setiembre                         2026"},
        {"02", "0154", false, "MANAGUA    07    09    2026"},
        {"02", "", true, ""},
        {"03", "", false, "JUAN PEREZ  LOPEZ"},
        {"03", "", true, ""},
        {"03", "0385", true, "JUAN PEREZ  LOPEZ                                  "},
        {"04", "", false, "******1,234.50***"},
        {"04", "0385", false, "*****1,234.50*"},
        {"04", "0015", false, "1,234.50******************"
                              "***"},
        {"04", "0435", false, "********1,234.50***"},
        {"04", "0087", false, "******1,234.50***"},
        {"05", "", false, "***MIL DOSCIENTOS TREINTA Y CUATRO CON 50/100***"},
        {"11", "", false, "ANA"},
        {"11", "0027", false, "PEDRO"},
        {"12", "", false, "JUAN PEREZ  LOPEZ"},
        {"13", "", false, "07/09/2026"},
        {"15", "", false, "Hecho por:"},
        {"16", "", false, "Revisado por:"},
        {"17", "", false, "Recibido por:"},
        {"26", "", false, "Aprobado por:"},
        {"18", "", false, "Pago de. servicios d"},
        {"19", "", false, "e agosto"},
        {"20", "", false, ""},
        {"29", "", true, "NO NEGOCIABLE"},
        {"29", "", false, ""},
        {"30", "", true, "JUAN PEREZ  LOPEZ"},
        {"30", "", false, ""},
        {"31", "", true, "GUATEMALA, 07 de Septiembre del 2026"},
        {"31", "", false, ""},
        {"06", "", false, ""},
        {"07", "", false, ""},
        {"27", "", false, ""},
        {"99", "", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " client " + c.client);
        EXPECT_EQ(get_campo(QString::fromLatin1(c.code), false, cheque(), settings(c.client, c.negotiable)), QString::fromUtf8(c.expected));
    }
    // Client 0087 takes the wider picture only for bank "0001"; a member's cheque names the
    // member in field 30.
    FieldSettings s = settings("0087");
    s.bankCode = QStringLiteral("0001");
    EXPECT_EQ(get_campo(QStringLiteral("04"), false, cheque(), s), "********1,234.50***");
    ChequeData member = cheque();
    member.cidasociad = QStringLiteral("A-17");
    s = settings("", true);
    s.memberName = QStringLiteral("MARIA  DEL  CARMEN");
    EXPECT_EQ(get_campo(QStringLiteral("30"), false, member, s), "MARIA DEL CARMEN");
    // A short date of the layout comes before the negotiable rule.
    s = settings("", true);
    s.shortDate = true;
    EXPECT_EQ(get_campo(QStringLiteral("02"), false, cheque(), s), "07 de Setiembre 2026");
}

// The amount in words in field 05 over the column's range; client 0015 fills the line to
// 82 characters (134 condensed) and puts the fill once more.
TEST(ChequeFieldsTest, AmountInWords) {
    const struct { const char* amount; const char* words; } cases[] = {
        {"0.05", "CERO CON 05/100"},
        {"1", "UNO CON 00/100"},
        {"21", "VEINTIUNO CON 00/100"},
        {"100", "CIEN CON 00/100"},
        {"1000000", "UN MILLÓN CON 00/100"},
        {"21000000", "VEINTIÚN MILLONES CON 00/100"},
        {"999999999999.99", "NOVECIENTOS NOVENTA Y NUEVE MIL NOVECIENTOS NOVENTA Y NUEVE MILLONES NOVECIENTOS NOVENTA Y NUEVE MIL"
                            " NOVECIENTOS NOVENTA Y NUEVE CON 99/100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        ChequeData d = cheque();
        d.nmontomovi = dec(c.amount);
        const QString words = QString::fromUtf8(c.words);
        EXPECT_EQ(get_campo(QStringLiteral("05"), false, d, settings("")), QStringLiteral("***") + words + QStringLiteral("***"));
        for (const bool condensed : {false, true}) {
            const QString filled = get_campo(QStringLiteral("05"), condensed, d, settings("0015"));
            const int width = condensed ? 134 : 82;
            const QString plain = QStringLiteral("***") + words + QStringLiteral("***");
            EXPECT_EQ(filled, plain.size() < width ? plain + QString(width - plain.size(), u'*') + QStringLiteral("***") : plain);
        }
    }
}

}  // namespace

/*
 * Describes the family listing of one member as data and supplies the age calculation shared with
 * the special report. spec() assembles the columns, joins, condition and texts that the
 * column-choice screen works from, and gives some columns a function that turns the raw value into
 * printed text. Both age texts go through birthOf() and age(), so they count alike and differ in
 * wording and in how a missing date is treated. The functions keep no state: the working date
 * comes in as an argument.
 */
#include "FamilyListing.h"

#include "core/Text.h"

namespace familylisting {

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

ListingColumn column(const QString& caption, const char* heading, const char* source, int width, int step) {
    ListingColumn c;
    c.caption = caption;
    c.heading = s(heading);
    c.source = s(source);
    c.width = width;
    c.step = step;
    return c;
}

// Takes a finished column and marks it as coming from an outer-joined table, so a relative without
// a matching nationality or kinship still has a line.
ListingColumn outer(ListingColumn c, const char* join) {
    c.join = s(join);
    c.outer = true;
    return c;
}

// The cut at 30 characters matches the width of the two name columns; null prints as empty text.
QString nameText(const Value& v) { return v.isNull() ? QString() : text::threePartName(v.toString()).left(30); }

// Accepts a date or a date with time, trying the plain date first. Null gives an invalid date,
// which the callers test for.
QDate birthOf(const Value& v) {
    if (v.isNull()) return {};
    const QDate d = v.toDate();
    return d.isValid() ? d : v.toDateTime().date();
}

}  // namespace

// Subtracts years and months separately, then borrows a year when the months are negative. Born in
// November 2020 and counted to February 2024: 4 years and -9 months become 3 years and 3 months.
// Since days are ignored, a birth on 31 January already counts one month on 1 February.
Age age(const QDate& birth, const QDate& today) {
    Age a{today.year() - birth.year(), today.month() - birth.month()};
    if (a.months < 0) {
        a.months += 12;
        if (a.years >= 1) --a.years;
    }
    return a;
}

QString listingAgeText(const Value& birth, const QDate& today) {
    const QDate b = birthOf(birth);
    if (!b.isValid() || b == kNoBirthDate) return QStringLiteral(" ");
    const Age a = age(b, today);
    if (a.years == 0) return QStringLiteral(" %1 Meses").arg(a.months);
    return s(" %1 Años %2 Meses").arg(a.years).arg(a.months);
}

// The text is for printing and the value for the range test in specialbeneficiaries::rows. Under
// one year the value is 0 and not null, so a child of four months stays in a range starting at 0.
SpecialAge specialAge(const Value& birth, const QDate& today, const Value& returned) {
    const QDate b = birthOf(birth);
    if (!b.isValid()) return {QStringLiteral(" "), returned};
    // The null value makes rows() drop this relative, whatever range was chosen.
    if (b == kNoBirthDate) return {s("Fecha de nacimiento no definida"), Value()};
    const Age a = age(b, today);
    if (a.years == 0) return {QStringLiteral(" %1 Meses").arg(a.months), Value(0)};
    if (a.years == 1) return {s(" 1 Año %1 Meses").arg(a.months), Value(1)};
    return {s(" %1 Años %2 Meses").arg(a.years).arg(a.months), Value(a.years)};
}

ListingSpec spec(const QString& member, const QString& memberWord, const QDate& today) {
    ListingSpec l;
    l.screen = s("asfrfamibe");
    l.title = s("Familiares o Beneficiarios del ") + memberWord;
    l.layout = s("asrefamibe");
    l.from = s("asfamibene");
    // The member's code is bound through whereParams and not joined into the text; the number of
    // question marks and of parameters must stay equal.
    l.where = s("asfamibene.cidasociad = ?");
    l.whereParams = {member};
    l.key = s("asfamibene.cidfamiben");
    l.headingGap = 1;
    l.lineGap = 1;
    l.widthAtStart = 32;
    l.widthAll = 191;
    l.widthUnmarked = 30;
    l.widthCaption = s("Longitud Total del Reporte:");
    l.headingVariable = s("vpbc_etiqueta0130");
    l.reportObject = true;
    l.emptyMessage = s("Los datos no coinciden, favor verificar");
    l.queryCursor = s("CurTotal_0130");
    l.linesCursor = s("CurRepo0130");

    ListingColumn id = column(s("Identificación del ") + memberWord, "CódWAsocW", "asfamibene.cidasociad", 15, 0);
    id.locked = true;
    ListingColumn name = outer(column(s("Nombre del ") + memberWord, "Asociado", "asmaestras.cnombreaso", 30, 20),
                               "asmaestras.cidasociad = asfamibene.cidasociad");
    name.ticked = true;
    name.text = nameText;
    ListingColumn relative = column(s("Nombre del Familiar"), "Familiar", "asfamibene.cnombrfabe", 30, 20);
    relative.text = nameText;
    ListingColumn nationality = outer(column(s("Descripción de la Nacionalidad"), "Nacionalidad", "asnacional.cnombnacio", 16, 15),
                                      "asnacional.cnacionaso = asfamibene.cnacionaso");
    // One blank and at most 15 characters make up the column's width of 16.
    nationality.text = [](const Value& v) { return QStringLiteral(" ") + v.toString().left(15); };
    // Two blanks, the one-character indicator, four blanks.
    ListingColumn beneficiary = column(s("Indicador del Beneficiario"), "BenefW", "asfamibene.cindibenef", 7, 1);
    beneficiary.text = [](const Value& v) { return QStringLiteral("  ") + v.toString().left(5) + QStringLiteral("    "); };
    ListingColumn ageColumn = column(s("Edad del Familiar"), "EDAD", "asfamibene.dfecnacfam", 20, 1);
    // Captures today by value because the function is kept in the returned spec and runs after
    // this call has ended.
    ageColumn.text = [today](const Value& v) { return listingAgeText(v, today); };
    ListingColumn kinship = outer(column(s("Descripción del Parentesco"), "Parentesco", "asparentes.cdescparen", 15, 15),
                                  "asparentes.ccodparent = asfamibene.ccodparent");
    ListingColumn percentage = column(s("Porcentaje"), "PorcW", "asfamibene.nporcbenef", 6, 0);
    percentage.locked = true;
    // One blank and at most five characters fill the width of 6. Null leaves just the blank.
    percentage.text = [](const Value& v) {
        return QStringLiteral(" ") + (v.isNull() ? QString() : v.toDecimal().toString(2).left(5));
    };
    // The order here is the order of the column boxes, so moving an entry changes which box stands
    // for it.
    l.columns = {id,
                 name,
                 column(s("Identificación del Familiar"), "Código", "asfamibene.cidfamiben", 15, 10),
                 relative,
                 nationality,
                 beneficiary,
                 ageColumn,
                 kinship,
                 percentage,
                 column(s("Teléfono de Domicilio"), "TelWDomW", "asfamibene.cteledomic", 15, 10),
                 column(s("Teléfono del Trabajo"), "TelWTrabW", "asfamibene.cteletraba", 15, 10),
                 column(s("Dirección"), "Dirección", "asfamibene.cdirecfabe", 50, 50)};
    return l;
}

}  // namespace familylisting

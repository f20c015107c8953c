// Each of the twelve layouts of the entries report rendered to PDF over the rows its
// selection hands it and read back: the title with the movement kind and the bounds, the
// entry and its lines (or the sums of the summaries), the values the layout shows; a
// logo whose file is missing prints nothing and stops nothing.
#include "formas/accounting/entriesreport/EntriesShapes.h"
#include "reports/ReportEngine.h"
#include "reports/ReportTestSupport.h"

#include <QDate>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace entriesreport;

// Amounts are built from text, so 40.00 is exact and does not pass through a binary fraction.
Decimal dec(const char* text) { return Decimal::fromString(QString::fromLatin1(text)); }

// One entry for the three layouts that print headers only. The creator and the modifier have
// different names, so finding CONTA and OTRO in the text proves that both columns are printed.
Cursor headers() {
    Cursor rows(QStringList{"cdesasien", "ctipasient", "cnumasient", "cdescrip01", "cdescrip02", "dfechaasie", "casieforan",
                            "cusumodifi", "ccodigousu"});
    rows.appendNamed({{"cdesasien", QStringLiteral("Diario")}, {"ctipasient", QStringLiteral("001")},
                      {"cnumasient", QStringLiteral("0000000041")}, {"cdescrip01", QStringLiteral("Depósito de caja")},
                      {"cdescrip02", QStringLiteral("Segunda línea")}, {"dfechaasie", QDateTime(QDate(2024, 3, 5), QTime(9, 0))},
                      {"casieforan", QStringLiteral("N")}, {"cusumodifi", QStringLiteral("OTRO")},
                      {"ccodigousu", QStringLiteral("CONTA")}});
    return rows;
}

// Two lines of one entry with every column the line layouts read.
Cursor lines() {
    Cursor rows(QStringList{"cnumasient", "cdescrip01", "cdescrip02", "dfechaasie", "cstatusasi", "cmarcadoas", "cusuariosi",
                            "ctipasient", "cdesasien", "casieforan", "cdescripci", "ccuentacon", "ctipomovim", "nmontomovi",
                            "cdocurefer", "cdetalleli", "cusumodifi", "cidasociado", "cnombrecom", "ccodigousu", "cnomusuari",
                            "ccodcentro", "cdescentro", "cdescmoned", "cusuaplica", "ntipocambi", "csigmoneda"});
    // A debit and a credit of the same amount, so the entry balances. The accounts and names
    // differ, which lets a case look for the second line as well as the first.
    const struct { const char *account, *name, *kind, *amount; } data[] = {
        {"1-101-01-01", "Caja General", "DB", "40.00"}, {"3-301-01-01", "Capital Social", "CR", "40.00"}};
    // What belongs to the entry is repeated on both rows, and only the account, its name, the kind
    // and the amount change. Columns named above but not set here, such as cmarcadoas and
    // cdocurefer, are there only so that a layout can find them.
    for (const auto& d : data)
        rows.appendNamed({{"cnumasient", QStringLiteral("0000000041")}, {"cdescrip01", QStringLiteral("Depósito de caja")},
                          {"cdescrip02", QStringLiteral("Segunda línea")}, {"dfechaasie", QDateTime(QDate(2024, 3, 5), QTime(9, 0))},
                          {"cstatusasi", QStringLiteral("N")}, {"cusuariosi", QStringLiteral("CONTA")},
                          {"ctipasient", QStringLiteral("001")}, {"cdesasien", QStringLiteral("Diario")},
                          {"cdescripci", QString::fromLatin1(d.name)}, {"ccuentacon", QString::fromLatin1(d.account)},
                          {"ctipomovim", QString::fromLatin1(d.kind)}, {"nmontomovi", dec(d.amount)},
                          {"cdetalleli", QStringLiteral("Detalle")}, {"cusumodifi", QStringLiteral("OTRO")},
                          {"cidasociado", QStringLiteral("A-17")}, {"cnombrecom", QStringLiteral("Ana Mora")},
                          {"cnomusuari", QStringLiteral("Usuario Conta")}, {"cdescentro", QStringLiteral("Oficina")},
                          {"cdescmoned", QStringLiteral("Colones")}, {"cusuaplica", QStringLiteral("JEFE")},
                          {"ntipocambi", dec("1.00")}, {"csigmoneda", QStringLiteral("C")}});
    return rows;
}

TEST(EntriesLayoutsTest, EachLayoutPrintsItsRowsAndValues) {
    QTemporaryDir dir;
    // The title is fed by these variables and not by the rows: the movement, the two bounds and
    // the note on the excepted type. The values must agree with the four texts looked for in every
    // layout further down.
    const ReportVariables values{{QStringLiteral("vlcc_logo"), dir.filePath(QStringLiteral("no-logo.png"))},
                                 {QStringLiteral("vpbc_movimiento0102"), QStringLiteral("Transitos")},
                                 {QStringLiteral("vpbc_numasiento1_0102"), QStringLiteral("1")},
                                 {QStringLiteral("vpbc_numasiento2_0102"), QStringLiteral("9999999999")},
                                 {QStringLiteral("vlcc_cdescrepor"), QStringLiteral("Excepto el tipo de asiento: 002  Apertura.")}};
    const Cursor detail = padded(lines());
    // The summary layouts do not read raw lines: the rows are first grouped by shaped() and then
    // go through padded(), like the detail rows.
    Cursor byAccount = padded(shaped(lines(), Shape::ByAccount, false));
    Cursor byDay = lines();
    // The day's consecutive number is added to the lines before they are grouped, as the day
    // layout prints it: 0000000031 is looked for in coreaside6.
    byDay.addColumn(QStringLiteral("cconsecuti"), QStringLiteral("0000000031"));
    byDay = padded(shaped(byDay, Shape::ByDay, false));
    struct Case {
        const char* layout;
        const Cursor* rows;
        std::vector<const char*> shows;
    };
    const Cursor head = headers();
    // The cases point to the cursors above and do not own them, so the cursors have to stay alive
    // until the loop ends. Each layout is paired with the shape of rows it reads; the texts are
    // those its own columns must bring out, for instance 05/03/2024 for the 5th of March, day
    // first.
    const std::vector<Case> cases = {
        {"coreasieenc", &head, {"0000000041", "05/03/2024", "Depósito de caja"}},
        {"coreasieen1", &head, {"0000000041", "Diario", "Segunda línea", "CONTA", "OTRO"}},
        {"coreasieen2", &head, {"0000000041", "Depósito de caja", "CONTA"}},
        {"coreasiedet", &detail, {"0000000041", "1-101-01-01", "Caja General", "40.00", "Ana Mora"}},
        {"coreasidep", &detail, {"0000000041", "Usuario Conta", "3-301-01-01", "40.00"}},
        {"coreasidep2", &detail, {"Segunda línea", "A-17", "Ana Mora", "Oficina"}},
        {"coreaside3", &byAccount, {"1-101-01-01", "Caja General", "DB", "40.00"}},
        {"coreasiede1", &detail, {"1-101-01-01", "C", "1.00", "40.00"}},
        {"coreaside5", &detail, {"A-17", "Ana Mora", "40.00"}},
        {"coreaside6", &byDay, {"Detalle de los asientos del día 05/03/2024.", "0000000031", "Capital Social", "40.00"}},
        {"coreasidep3", &detail, {"CONTA", "OTRO", "Ana Mora", "40.00"}},
        {"coreasiede4", &detail, {"Colones", "JEFE", "OTRO", "Usuario Conta", "A-17", "40.00"}},
    };
    for (const Case& c : cases) {
        const QString pdf = dir.filePath(QString::fromLatin1(c.layout) + ".pdf");
        QString why;
        // A layout that cannot be rendered ends the test with its reason, as there is no text to
        // read. The text checks after it go on, so one run lists everything a layout lacks.
        ASSERT_TRUE(renderToPdf(QString::fromLatin1(c.layout), *c.rows, values, pdf, &why)) << c.layout << ": " << why.toStdString();
        // simplified() turns each run of blanks and line breaks into one space, so the wrapping in
        // the PDF does not matter. It is also why the note is given with two spaces after 002 but
        // looked for with one.
        const QString text = reporttest::pdfText(pdf).simplified();
        // These parts are common to the title of all the layouts. They are read as UTF-8, as are
        // the ones of each case, where accents such as the one in Depósito would not match if
        // taken as Latin-1.
        for (const char* part : {"Reporte de Asientos Contables", "Movimiento: Transitos", "Del asiento 1 al 9999999999",
                                 "Excepto el tipo de asiento: 002 Apertura."})
            EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << c.layout << " lacks " << part << "\n" << text.toStdString();
        for (const char* part : c.shows)
            EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << c.layout << " lacks " << part << "\n" << text.toStdString();
    }
}

}  // namespace
